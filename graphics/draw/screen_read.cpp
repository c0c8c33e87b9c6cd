/*
 * Turns viewport-relative corners into an absolute rectangle and reads single colours, from banked
 * memory or through interrupt 10h, which gets the page that was current when the reader was built.
 */
#include "graphics/draw/screen_read.h"

#include <utility>

#include "graphics/display/graphics_state.h"
#include "graphics/display/interrupts.h"
#include "graphics/display/pixels.h"
#include "platform/core/convert.h"

namespace vorpex {

ScreenRect CaptureRect(float x1, float y1, float x2, float y2) {
  const GraphicsState& gs = graphicsState;
  int16_t left = pc::ToInt16(x1 + gs.viewX1);
  int16_t right = pc::ToInt16(x2 + gs.viewX1);
  int16_t top = pc::ToInt16(y1 + gs.viewY1);
  int16_t bottom = pc::ToInt16(y2 + gs.viewY1);
  // Corners are sorted first, as both edges count in the size: 10 and 3 give left 3 and width 8.
  if (right < left) std::swap(left, right);
  if (bottom < top) std::swap(top, bottom);
  // A span of 40001 pixels wraps to -25535 here.
  return {left, top, static_cast<int16_t>(right - left + 1),
          static_cast<int16_t>(bottom - top + 1)};
}

ScreenReader::ScreenReader(bool direct)
    : direct_(direct), pageWord_(pixel_road::PageInBh(graphicsState.page)) {}

int16_t ScreenReader::read(int32_t x, int32_t y) const {
  // Off the screen there is no pixel: reading it would show wrapped or foreign video memory.
  const GraphicsState& gs = graphicsState;
  if (x < 0 || y < 0 || x > gs.maxX || y > gs.maxY) return 0;
  if (direct_) return ReadBankedPixel(x, y);
  RegisterSet& in = graphicsState.inRegs;
  in.AX = 0x0D00;  // read pixel
  in.BX = pageWord_;
  in.CX = pc::LowWord(x);
  in.DX = pc::LowWord(y);
  Interrupt(0x10);
  // AL holds the colour; the mask drops AH.
  return static_cast<int16_t>(graphicsState.outRegs.AX & 0xFF);
}

}  // namespace vorpex
