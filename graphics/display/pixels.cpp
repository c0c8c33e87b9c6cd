#include "graphics/display/pixels.h"

namespace vorpex::pixel_road {

void MoveWindow(int16_t window, int16_t bank) {
  GraphicsState& g = graphicsState;
  g.inRegs.AX = 0x4F05;
  g.inRegs.BX = pc::LowWord(window);  // BH = 0: set the window position
  g.inRegs.DX = pc::LowWord(bank);
  Interrupt(0x10);
}

}  // namespace vorpex::pixel_road
