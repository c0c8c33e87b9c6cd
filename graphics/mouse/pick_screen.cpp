/*
 * Reads and writes single pixels by a route chosen on each call from directAccess: banked video
 * memory, or int 10h with the page word saved by the constructor.
 */
#include "graphics/mouse/pick_screen.h"

#include "graphics/display/interrupts.h"
#include "graphics/display/pixels.h"
#include "platform/core/convert.h"

namespace vorpex {

PickScreen::PickScreen() {
  graphicsState.inRegs.AX = 0x0F00;
  Interrupt(0x10);
  pageWord_ = graphicsState.outRegs.BX;
}

bool PickScreen::onScreen(int32_t x, int32_t y) const {
  return x >= 0 && y >= 0 && x <= graphicsState.maxX && y <= graphicsState.maxY;
}

int16_t PickScreen::read(int32_t x, int32_t y) const {
  // 0 is also a valid colour, so callers needing to tell the cases apart must ask onScreen.
  if (!onScreen(x, y)) return 0;
  GraphicsState& g = graphicsState;
  if (g.directAccess != 0) return ReadBankedPixel(x, y);
  g.inRegs.AX = 0x0D00;
  g.inRegs.BX = pageWord_;
  g.inRegs.CX = pc::LowWord(x);
  g.inRegs.DX = pc::LowWord(y);
  Interrupt(0x10);
  return pc::Low(g.outRegs.AX);
}

void PickScreen::write(int32_t x, int32_t y, int16_t color) const {
  if (!onScreen(x, y)) return;
  GraphicsState& g = graphicsState;
  if (g.directAccess != 0) {
    WriteBankedPixel(x, y, color);
    return;
  }
  // Only the low colour byte goes into AL: colour 010Fh gives AX = 0C0Fh.
  g.inRegs.AX = pc::Word(0x0C, pc::Low(static_cast<uint16_t>(color)));  // AH stays 0Ch
  g.inRegs.BX = pageWord_;
  g.inRegs.CX = pc::LowWord(x);
  g.inRegs.DX = pc::LowWord(y);
  Interrupt(0x10);
}

}  // namespace vorpex
