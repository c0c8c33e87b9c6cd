/*
 * Moves, reports and shapes the text cursor and reads character cells. With directAccess set, the
 * position is kept in graphicsState.cursorRow and cursorCol without an interrupt; otherwise inRegs
 * carries it to int 10h and outRegs brings it back. Shape changes and cell reads use the BIOS
 * either way.
 */
#include "graphics/display/text_cursor.h"

#include "graphics/display/interrupts.h"
#include "graphics/display/pixels.h"
#include "platform/core/convert.h"

namespace vorpex {

namespace {

constexpr int16_t kNoBank = 0x7FFF;

// A 0-based cell index limited to 0..last.
uint8_t CellIndex(float oneBased, float last) {
  int16_t index = pc::ToInt16(oneBased - 1);
  // Row 0 gives -1 and becomes 0; row 30 with last = 24 gives 29 and becomes 24.
  if (index < 0) index = 0;
  if (index > last) index = pc::ToInt16(last);
  return static_cast<uint8_t>(index);
}

}  // namespace

void SetTextCursor(float row, float column) {
  GraphicsState& g = graphicsState;
  if (g.directAccess != 0) {
    g.cursorRow = pc::ToInt16(row);
    g.cursorCol = pc::ToInt16(column);
    return;
  }
  g.inRegs.AX = 0x0200;
  g.inRegs.BX = pixel_road::PageInBh(g.page);
  // Row and column are each rounded as the direct way rounds them before they are packed, so
  // that the fraction of a real row does not carry into the column.
  const int64_t rowIndex = int64_t{pc::ToInt32(row)} - 1;
  const int64_t columnIndex = int64_t{pc::ToInt32(column)} - 1;
  // DH holds the 0-based row, DL the column: row 3, column 5 gives 2 * 256 + 4 = 0204h.
  g.inRegs.DX = pc::LowWord(rowIndex * 256 + columnIndex);
  Interrupt(0x10);
}

void GetTextCursor(float& row, float& column) {
  GraphicsState& g = graphicsState;
  if (g.directAccess != 0) {
    row = g.cursorRow;
    column = g.cursorCol;
    return;
  }
  g.inRegs.AX = 0x0300;
  g.inRegs.BX = pixel_road::PageInBh(g.page);
  Interrupt(0x10);
  row = pc::High(g.outRegs.DX) + 1;
  column = pc::Low(g.outRegs.DX) + 1;
}

void SetCursorShape(float startLine, float endLine) {
  GraphicsState& g = graphicsState;
  g.inRegs.AX = 0x0100;
  g.inRegs.CX = pc::LowWord(pc::ToInt32(startLine * 256 + endLine));
  Interrupt(0x10);
}

int16_t ReadTextCell(float row, float column, int16_t& attribute) {
  GraphicsState& g = graphicsState;
  g.inRegs.AX = 0x0F00;
  Interrupt(0x10);
  // BH is the active page as the BIOS reports it, used for both the move and the read instead of
  // g.page.
  const uint16_t pageBx = g.outRegs.BX;
  g.inRegs.AX = 0x0200;
  g.inRegs.BX = pageBx;
  g.inRegs.DX = pc::Word(CellIndex(row, g.maxY), CellIndex(column, g.maxX));
  // Function 08h reads at the cursor, so the move comes first; the BIOS cursor stays on that cell.
  Interrupt(0x10);
  g.inRegs.AX = 0x0800;
  g.inRegs.BX = pageBx;
  Interrupt(0x10);
  attribute = pc::High(g.outRegs.AX);
  const int16_t character = pc::Low(g.outRegs.AX);
  if (g.directAccess != 0) g.writeBank = g.readBank = kNoBank;
  return character;
}

}  // namespace vorpex
