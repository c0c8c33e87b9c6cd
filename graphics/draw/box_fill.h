// Points of one colour along rows and columns: the interior of a filled rectangle, the solid
// edges of its outline and solid vertical lines.
#pragma once

namespace vorpex {

// SetPixel in color for every (x, y) with y = top, top + 1, ... <= bottom and, in each row,
// x = left, left + 1, ... <= right; viewport-relative.
void FillBox(float left, float top, float right, float bottom, float color);

// SetPixel in color at (x, y) for x = from, from + 1, ... <= to (from, from - 1, ... >= to when
// backwards), when that can be done straight in video memory; false when it cannot (nothing is
// then drawn). FillColumnAsRun likewise for the y of (x, y).
bool FillRowAsRun(float from, float to, bool backwards, float y, float color);
bool FillColumnAsRun(float x, float from, float to, bool backwards, float color);

}  // namespace vorpex
