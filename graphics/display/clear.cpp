/*
 * Clears the filled viewport by setting it again with its own fill and border, or the whole screen
 * by setting the current video mode again. The second way also drops the viewport and, when a
 * mouse answers, restores its page and range. Both ways end with the text cursor at row 1, column
 * 1.
 */
#include "graphics/display/clear.h"

#include "graphics/display/interrupts.h"
#include "graphics/draw/viewport.h"
#include "graphics/mouse/mouse_setup.h"
#include "platform/core/memory_map.h"

namespace vorpex {

namespace {

constexpr int16_t kNoBank = 0x7FFF;
constexpr uint8_t kKeepPalette = 0x08;  // video-control flag: a mode set keeps the DAC

// Sets the current mode again, which clears video memory; returns the active display page.
uint8_t SetCurrentModeAgain() {
  GraphicsState& g = graphicsState;
  g.inRegs.AX = 0x0F00;
  Interrupt(0x10);
  const uint8_t biosMode = pc::Low(g.outRegs.AX);
  const uint8_t activePage = pc::High(g.outRegs.BX);
  if (g.biosMode == 1) {
    g.inRegs.AX = biosMode;
  } else {
    g.inRegs.AX = 0x4F03;
    Interrupt(0x10);
    // 4F03h answers with the mode in BX, where 4F02h expects it. The call below the branches then
    // sets either kind of mode.
    g.inRegs.BX = g.outRegs.BX;
    g.inRegs.AX = 0x4F02;
  }
  Interrupt(0x10);
  return activePage;
}

void ClearWholeScreen() {
  GraphicsState& g = graphicsState;
  const uint8_t flags = pc::PeekByte(pc::kBiosDataSegment, pc::kBdaVideoControl);
  pc::PokeByte(pc::kBiosDataSegment, pc::kBdaVideoControl, flags | kKeepPalette);
  const uint8_t activePage = SetCurrentModeAgain();
  // The mode set may move the windows, so both cached banks are forgotten and the next banked
  // pixel maps its own.
  g.writeBank = g.readBank = kNoBank;
  g.viewFill = -1;
  g.viewX1 = g.viewY1 = 0;
  g.viewX2 = g.maxX;
  g.viewY2 = g.maxY;
  pc::PokeByte(pc::kBiosDataSegment, pc::kBdaVideoControl, flags);

  if (MouseReset() == -1) {
    const float left = g.mouseRangeX1, top = g.mouseRangeY1;
    const float right = g.mouseRangeX2, bottom = g.mouseRangeY2;
    MouseSetPage(activePage);
    MouseSetRange(left, top, right, bottom);
  }
}

}  // namespace

void ClearScreen(float option) {
  GraphicsState& g = graphicsState;
  if (option == 1 && g.viewFill >= 0) {
    SetViewport(g.viewX1, g.viewY1, g.viewX2, g.viewY2, g.viewFill, g.viewBorder);
  } else {
    ClearWholeScreen();
  }
  g.cursorRow = g.cursorCol = 1;
}

}  // namespace vorpex
