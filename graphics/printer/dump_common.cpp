#include "graphics/printer/dump_common.h"

#include <algorithm>
#include <utility>

#include "graphics/display/interrupts.h"
#include "graphics/display/pixels.h"
#include "platform/core/convert.h"
#include "platform/host_services.h"

namespace vorpex::printer_detail {

ScreenRegion TakeScreenRegion(float x1, float y1, float x2, float y2) {
  graphicsState.inRegs.AX = 0x0F00;
  Interrupt(0x10);
  ScreenRegion region;
  region.pageWord = graphicsState.outRegs.BX;
  region.left = pc::ToInt16(x1 + graphicsState.viewX1);
  region.right = pc::ToInt16(x2 + graphicsState.viewX1);
  region.top = pc::ToInt16(y1 + graphicsState.viewY1);
  region.bottom = pc::ToInt16(y2 + graphicsState.viewY1);
  if (region.right < region.left) std::swap(region.left, region.right);
  if (region.bottom < region.top) std::swap(region.top, region.bottom);
  // Only the part on the screen is printed: off the screen there are no pixels to read (a
  // banked read would wrap into a neighbouring row), and a rectangle far beyond it would make
  // the dump as long as its area.
  region.left = std::max<int16_t>(region.left, 0);
  region.top = std::max<int16_t>(region.top, 0);
  region.right = std::min(region.right, pc::ToInt16(graphicsState.maxX));
  region.bottom = std::min(region.bottom, pc::ToInt16(graphicsState.maxY));
  if (region.left > region.right || region.top > region.bottom) {
    region.left = region.top = 0;
    region.right = region.bottom = -1;
  }
  return region;
}

int Dot(const ScreenRegion& region, int32_t x, int32_t y) {
  if (graphicsState.directAccess != 0) return ReadBankedPixel(x, y) != 0 ? 1 : 0;
  graphicsState.inRegs.AX = 0x0D00;
  graphicsState.inRegs.BX = region.pageWord;
  graphicsState.inRegs.CX = pc::LowWord(x);
  graphicsState.inRegs.DX = pc::LowWord(y);
  Interrupt(0x10);
  return (graphicsState.outRegs.AX & 0xFF) != 0 ? 1 : 0;
}

uint8_t DotByte(const ScreenRegion& region, int32_t x, int32_t y, int32_t dx, int32_t dy,
                int32_t count) {
  unsigned byte = 0;
  for (int32_t j = 0; j < count && j < 8; ++j)
    byte |= static_cast<unsigned>(Dot(region, x + j * dx, y + j * dy)) << (7 - j);
  return static_cast<uint8_t>(byte);
}

void OpenTextChannel() {
  pc::SetLpt1Width(255);
}

void WriteText(std::string_view text) {
  pc::PrintToLpt1(text);
}

void EndPage(float formFeed) {
  if (pc::ToInt16(formFeed) == 1) WriteText("\f");
}

}  // namespace vorpex::printer_detail
