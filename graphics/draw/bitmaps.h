// Capture and put of screen rectangles at one bit per pixel (BitmapBuffer, see image_buffer.h).
#pragma once

#include <string_view>

namespace vorpex {

// Copies the rectangle with the corners (x1, y1) and (x2, y2), viewport-relative, in any order,
// into the BitmapBuffer at segment:offset: a 1 bit for each pixel whose colour is not 0.
void CaptureBitmap(float x1, float y1, float x2, float y2, float segment, float offset);

// Draws the BitmapBuffer at segment:offset with its top-left pixel at (x, y), viewport-relative:
// each bit, combined with the screen's "not 0" by the action word, becomes color (0 or negative:
// drawColor) or 0.
void PutBitmap(float x, float y, float color, float segment, float offset, std::string_view action);

}  // namespace vorpex
