/*
 * Copies a page one pixel or character cell at a time, reading from the source and writing to the
 * destination through int 10h. CopyPage loads the position into inRegs once per step, and the
 * helpers rely on it staying there through all their calls.
 */
#include "graphics/display/page_copy.h"

#include "graphics/display/interrupts.h"
#include "graphics/display/pixels.h"
#include "platform/core/convert.h"

namespace vorpex {

namespace {

// The 132-column text modes, known by their extents.
bool IsTextMode(float maxX, float maxY) {
  // The extents are one less than the size: 132 columns give 131, and 25, 43 or 50 rows give 24,
  // 42 or 49.
  return maxX == 131 || maxY == 24 || maxY == 42 || maxY == 49;
}

void Video(uint16_t ax, uint16_t bx) {
  graphicsState.inRegs.AX = ax;
  graphicsState.inRegs.BX = bx;
  Interrupt(0x10);
}

void CopyPixel(uint16_t from, uint16_t to) {
  Video(0x0D00, from);
  Video(pc::Word(0x0C, pc::Low(graphicsState.outRegs.AX)), to);
}

// Functions 08h and 09h work at the cursor of the page in BH, so each page's cursor is moved
// first.
void CopyCell(uint16_t from, uint16_t to) {
  Video(0x0200, from);
  Video(0x0800, from);
  const uint16_t cell = graphicsState.outRegs.AX;
  Video(0x0200, to);
  // CX is the repeat count of 09h.
  graphicsState.inRegs.CX = 1;
  Video(pc::Word(0x09, pc::Low(cell)), pc::Word(pc::High(to), pc::High(cell)));
}

}  // namespace

void CopyPage(float source, float destination) {
  GraphicsState& g = graphicsState;
  const uint16_t from = pixel_road::PageInBh(source);
  const uint16_t to = pixel_road::PageInBh(destination);
  const bool text = IsTextMode(g.maxX, g.maxY);
  const int16_t lastX = pc::ToInt16(g.maxX);
  const int16_t lastY = pc::ToInt16(g.maxY);
  for (int32_t y = 0; y <= lastY; ++y) {
    for (int32_t x = 0; x <= lastX; ++x) {
      if (text) {
        g.inRegs.DX = pc::Word(static_cast<uint8_t>(y), static_cast<uint8_t>(x));
        CopyCell(from, to);
      } else {
        g.inRegs.CX = static_cast<uint16_t>(x);
        g.inRegs.DX = static_cast<uint16_t>(y);
        CopyPixel(from, to);
      }
    }
  }
}

}  // namespace vorpex
