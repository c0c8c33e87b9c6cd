// Straight lines and rectangles.
#pragma once

#include <cstdint>
#include <string_view>

namespace vorpex {

// A line from (x1, y1) to (x2, y2), or with option "B" a rectangle outline and with "BF" also
// its interior, viewport-relative, in color (negative: drawColor) and the 16-bit line style
// (bit 15 first; -1 is solid).
void DrawLine(float x1, float y1, float x2, float y2, float color, std::string_view option,
              int16_t style);

}  // namespace vorpex
