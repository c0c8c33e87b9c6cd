// The interior fill of a filled rectangle.
#pragma once

namespace vorpex {

// SetPixel in color for every (x, y) with y = top, top + 1, ... <= bottom and, in each row,
// x = left, left + 1, ... <= right; viewport-relative.
void FillBox(float left, float top, float right, float bottom, float color);

}  // namespace vorpex
