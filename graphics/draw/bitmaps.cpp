/*
 * Packs a screen rectangle into one bit per pixel and draws such a bitmap back. Both directions
 * walk the buffer strictly forwards: two header words, width then height, followed by the rows
 * from top to bottom. Capturing reads through a ScreenReader, while putting unpacks each byte and
 * plots through SetPixel.
 */
#include "graphics/draw/bitmaps.h"

#include <vector>

#include "graphics/display/graphics_state.h"
#include "graphics/display/pixels.h"
#include "graphics/draw/image_buffer.h"
#include "graphics/draw/put_clip.h"
#include "graphics/draw/raster_op.h"
#include "graphics/draw/screen_read.h"
#include "platform/core/convert.h"

namespace vorpex {

namespace {

ScreenReader BitmapScreenReader() {
  return ScreenReader(graphicsState.directAccess != 0);
}

}  // namespace

void CaptureBitmap(float x1, float y1, float x2, float y2, float segment, float offset) {
  const ScreenRect rect = CaptureRect(x1, y1, x2, y2);

  BufferWalk buffer(segment, offset);
  buffer.setHeader(static_cast<uint16_t>(rect.width), static_cast<uint16_t>(rect.height));
  const ScreenReader reader = BitmapScreenReader();
  // One element per pixel, reused for each row; a width of 0 or less gives an empty row instead of
  // a huge size.
  std::vector<uint8_t> bits(rect.width > 0 ? static_cast<size_t>(rect.width) : 0);
  for (int32_t y = rect.top; y < rect.top + rect.height && !buffer.pastMemory(); ++y) {
    for (size_t i = 0; i < bits.size(); ++i) {
      bits[i] = reader.read(rect.left + static_cast<int32_t>(i), y) != 0 ? 1 : 0;
    }
    StoreBitRow(bits, buffer);
  }
}

void PutBitmap(float x, float y, float color, float segment, float offset,
               std::string_view action) {
  const GraphicsState& gs = graphicsState;
  const Action act = ParseAction(action);
  if (color <= 0) color = gs.drawColor;
  const int16_t ink = pc::ToInt16(color);
  BufferWalk buffer(segment, offset);
  const uint16_t width = buffer.headerWord(0);
  const uint16_t height = buffer.headerWord(1);
  const int32_t rowBytes = BitRowBytes(width);
  const ScreenReader reader = BitmapScreenReader();
  const float lastX = x + static_cast<float>(width) - 1;
  const PutClip across = PutClip::Across(width, height);
  const PutClip down = PutClip::Down(width, height);

  for (int32_t row = 1; row <= height; ++row) {
    const float py = y + static_cast<float>(row) - 1;
    if (!down.shows(py, y + static_cast<float>(row + 1) - 1, row == height)) {
      // A hidden row's bytes must still be passed over, or the next row would be drawn from this
      // row's data.
      buffer.advance(static_cast<uint32_t>(rowBytes));
      continue;
    }
    float px = x;
    for (int32_t b = 0; b < rowBytes; ++b) {
      const uint8_t byte = buffer.fetch();
      // Only the bits within the width are drawn (and only those are read: a read has no
      // effect of its own).
      for (int k = 7; k >= 0; --k, px += 1) {
        if (!(px <= lastX)) continue;
        // True when the next point would pass lastX or the row has no more bits.
        const bool lastDrawn = !(px + 1 <= lastX) || (b == rowBytes - 1 && k == 0);
        if (!across.shows(px, px + 1, lastDrawn)) continue;
        int16_t screen = 0;
        if (ReadsScreen(act)) {
          // The reader takes absolute screen coordinates, so the viewport origin is added here;
          // SetPixel below gets the relative ones.
          screen = reader.read(pc::ToInt32(px + gs.viewX1), pc::ToInt32(py + gs.viewY1)) != 0;
        }
        // Bit and screen are both reduced to 0 or 1, so the action combines set and unset pixels,
        // not colours; the product with ink then supplies the colour.
        const auto v = ApplyAction<int16_t>(act, (byte >> k) & 1, screen, 1);
        SetPixel(px, py, static_cast<float>(v * ink));
      }
    }
  }
}

}  // namespace vorpex
