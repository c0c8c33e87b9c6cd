// Capture and put of screen rectangles as ImageBuffers (layout in image_buffer.h).
#pragma once

#include <cstdint>
#include <string_view>

namespace vorpex {

// Copies the rectangle with the corners (x1, y1) and (x2, y2), viewport-relative, in any
// order, into the ImageBuffer at segment:offset, packed or planar as the current mode has it.
void CaptureImage(float x1, float y1, float x2, float y2, float segment, float offset);

// Draws the ImageBuffer at segment:offset with its top-left pixel at (x, y), viewport-relative,
// combined with the screen by the action word "PSET", "PRESET", "XOR", "OR" or "AND".
void PutImage(float x, float y, float segment, float offset, std::string_view action);

// PutImage(x, y, ..., "PSET") of a packed image whose width x height bytes, row after row, the
// caller holds, in modes of one byte a pixel. False, with nothing drawn, where the mode keeps
// pixels otherwise or the put is one for the clipping point by point (PutImage's own road).
bool PutHeldImage(float x, float y, int32_t width, int32_t height, const uint8_t* bytes);

}  // namespace vorpex
