#include "graphics/text/text_output.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <string>
#include <utility>
#include <vector>

#include "graphics/display/graphics_state.h"
#include "graphics/display/interrupts.h"
#include "graphics/display/pixels.h"
#include "graphics/display/scratch_buffer.h"
#include "graphics/draw/image_buffer.h"
#include "graphics/draw/images.h"
#include "graphics/draw/pixel_runs.h"
#include "platform/core/convert.h"
#include "platform/core/memory_map.h"
#include "platform/platform.h"

namespace vorpex {

namespace {

constexpr int16_t kTabColumns = 14;
constexpr int16_t kGlyphWidth = 8;

// For each font byte, eight bytes in memory order (leftmost pixel first): FFh where the bit
// is set, most significant bit leftmost.
constexpr std::array<uint64_t, 256> kSpreadBits = [] {
  std::array<uint64_t, 256> table{};
  for (int bits = 0; bits < 256; ++bits) {
    for (int k = 0; k < 8; ++k) {
      if ((bits >> (7 - k)) & 1) table[static_cast<size_t>(bits)] |= uint64_t{0xFF} << (8 * k);
    }
  }
  return table;
}();

// The character height of the BIOS data area, 14 taken as 16.
int16_t CharHeight() {
  const int16_t height = pc::PeekByte(pc::kBiosDataSegment, pc::kBdaCharHeight);
  return height == 14 ? 16 : height;
}

// The text cursor of the direct way, on a grid of 8-pixel columns and charHeight rows.
class DirectCursor {
 public:
  explicit DirectCursor(int16_t charHeight)
      : columns_(pc::ToInt16((graphicsState.maxX + 1) / kGlyphWidth)),
        rows_(pc::ToInt16((graphicsState.maxY + 1) / charHeight)) {}

  // One column on; past the last column, column 1 of the next row. The row stays on the
  // screen, so text that runs past the bottom row is written over the bottom row.
  void advance() {
    ++graphicsState.cursorCol;
    wrapAndLimit();
  }
  // Column 1 of the next row, no scrolling.
  void lineEnd() {
    graphicsState.cursorCol = 1;
    ++graphicsState.cursorRow;
    limitRow();
  }
  // The smallest multiple of 14 above the current column.
  void tab() {
    GraphicsState& gs = graphicsState;
    gs.cursorCol = static_cast<int16_t>(gs.cursorCol + kTabColumns);
    gs.cursorCol = static_cast<int16_t>(
        pc::FloorToInt32(static_cast<float>(gs.cursorCol) / kTabColumns + 0.001) * kTabColumns);
    wrapAndLimit();
  }

 private:
  void wrapAndLimit() {
    if (graphicsState.cursorCol > columns_) {
      graphicsState.cursorCol = 1;
      ++graphicsState.cursorRow;
    }
    limitRow();
  }
  void limitRow() {
    if (graphicsState.cursorRow > rows_) graphicsState.cursorRow = rows_;
  }

  int16_t columns_;
  int16_t rows_;
};

// The font behind vector 43h, spread to pixel bytes: ink in drawColor (its low 8 bits) where a
// bit is set, colour 0 elsewhere.
class GlyphSpreader {
 public:
  explicit GlyphSpreader(int16_t charHeight) : charHeight_(charHeight) {
    GraphicsState& gs = graphicsState;
    gs.inRegs.AX = 0x3543;  // DOS get interrupt vector 43h
    Interrupt(0x21);
    fontSegment_ = gs.outRegs.ES;
    fontOffset_ = gs.outRegs.BX;
    inkBytes_ = static_cast<uint8_t>(pc::ToInt16(gs.drawColor) & 0xFF) * 0x0101010101010101ull;
  }

  // The charHeight rows of eight bytes of the character, `stride` bytes apart from `out` on.
  void spread(uint8_t code, uint8_t* out, size_t stride) const {
    const pc::Memory& memory = pc::MachineMemory();
    for (int32_t row = 0; row < charHeight_; ++row) {
      const uint8_t bits =
          memory.read8(fontSegment_, pc::LowWord(fontOffset_ + code * charHeight_ + row));
      const uint64_t cells = kSpreadBits[bits] & inkBytes_;
      std::memcpy(out + static_cast<size_t>(row) * stride, &cells, kGlyphWidth);
    }
  }

 private:
  int16_t charHeight_;
  uint16_t fontSegment_;
  uint16_t fontOffset_;
  uint64_t inkBytes_;
};

// Where a character goes: the cursor's column and row as it reaches it.
struct GlyphPlace {
  int16_t column;
  int16_t row;
};

// Draws each character as a one-cell ImageBuffer, put with "PSET". Characters side by side on
// one row that lie in one bank go as one strip: in one bank the order of the rows' writes
// changes neither bytes nor window moves.
void DrawGlyphs(std::string_view chars, DirectCursor& cursor, int16_t charHeight) {
  GraphicsState& gs = graphicsState;
  const GlyphSpreader font(charHeight);
  const ScratchBuffer block(static_cast<uint16_t>(kGlyphWidth * charHeight + kBufferHeaderBytes));
  const uint32_t cell = pc::Linear(block.segment(), block.offset());
  pc::Memory& memory = pc::MachineMemory();
  memory.write16(cell, kGlyphWidth * 8);  // row length in bits
  memory.write16(cell + 2, static_cast<uint16_t>(charHeight));
  std::vector<uint8_t> pixels(static_cast<size_t>(kGlyphWidth * charHeight));
  // The cell ends holding the last glyph, however the glyphs went.
  const auto storeCell = [&](uint8_t code) {
    font.spread(code, pixels.data(), kGlyphWidth);
    memory.writeBlock(cell + kBufferHeaderBytes, pixels.data(),
                      static_cast<uint32_t>(pixels.size()));
  };

  std::vector<GlyphPlace> places;
  for (size_t i = 0; i < chars.size(); ++i) {
    places.push_back({gs.cursorCol, gs.cursorRow});
    cursor.advance();
  }
  const auto corner = [&](const GlyphPlace& at) {
    const auto x = static_cast<int16_t>(at.column * kGlyphWidth - kGlyphWidth);
    const auto y = static_cast<int16_t>((at.row - 1) * charHeight);
    return std::pair<float, float>(x - gs.viewX1, y - gs.viewY1);
  };
  std::vector<uint8_t> strip;
  for (size_t first = 0, end = 0; first < chars.size(); first = end) {
    for (end = first + 1; end < chars.size() && places[end].row == places[first].row &&
                          places[end].column == places[end - 1].column + 1;
         ++end) {
    }
    const auto [x, y] = corner(places[first]);
    const auto width = static_cast<int32_t>(kGlyphWidth * (end - first));
    const PointRows rows{.x = x, .y = y, .count = width, .rows = charHeight};
    if (end - first > 1 && pixel_runs::RowsInOneBank(rows)) {
      strip.resize(static_cast<size_t>(width) * static_cast<size_t>(charHeight));
      for (size_t i = first; i < end; ++i)
        font.spread(static_cast<uint8_t>(chars[i]), strip.data() + kGlyphWidth * (i - first),
                    static_cast<size_t>(width));
      if (PutHeldImage(x, y, width, charHeight, strip.data())) continue;
    }
    for (size_t i = first; i < end; ++i) {
      const auto code = static_cast<uint8_t>(chars[i]);
      const auto [gx, gy] = corner(places[i]);
      font.spread(code, pixels.data(), kGlyphWidth);
      if (PutHeldImage(gx, gy, kGlyphWidth, charHeight, pixels.data())) continue;
      storeCell(code);
      PutImage(gx, gy, block.segment(), block.offset(), "PSET");
    }
  }
  if (!chars.empty()) storeCell(static_cast<uint8_t>(chars.back()));
}

// The video BIOS writes the string at the cursor of `page` in drawColor and moves the cursor.
void WriteStringBios(std::string_view chars) {
  GraphicsState& gs = graphicsState;
  gs.inRegs.AX = 0x0300;  // read cursor
  gs.inRegs.BX = pixel_road::PageInBh(gs.page);
  Interrupt(0x10);
  const uint16_t cursor = gs.outRegs.DX;

  const ScratchBuffer block(static_cast<uint16_t>(std::max<size_t>(chars.size(), 1)));
  for (size_t i = 0; i < chars.size(); ++i) {
    pc::PokeByte(block.segment(), pc::LowWord(block.offset() + static_cast<int64_t>(i)),
                 static_cast<uint8_t>(chars[i]));
  }
  gs.inRegs.AX = 0x1301;  // write string, move cursor
  gs.inRegs.BX = pc::LowWord(pc::ToInt16(gs.page) * 256 + pc::ToInt16(gs.drawColor));
  gs.inRegs.CX = pc::LowWord(static_cast<int64_t>(chars.size()));
  gs.inRegs.DX = cursor;
  gs.inRegs.ES = block.segment();
  gs.inRegs.BP = block.offset();
  Interrupt(0x10);
}

// The BIOS cursor to the next tab stop, on the same row.
void TabBios() {
  GraphicsState& gs = graphicsState;
  gs.inRegs.AX = 0x0300;  // read cursor
  gs.inRegs.BX = pixel_road::PageInBh(gs.page);
  Interrupt(0x10);
  const int32_t row = pc::High(gs.outRegs.DX);
  int32_t column = pc::Low(gs.outRegs.DX) + kTabColumns;
  column = pc::FloorToInt32(static_cast<float>(column + 1) / kTabColumns + 0.001) * kTabColumns - 1;
  gs.inRegs.AX = 0x0200;  // set cursor
  gs.inRegs.BX = pixel_road::PageInBh(gs.page);
  gs.inRegs.DX = pc::LowWord(row * 256 + column);
  Interrupt(0x10);
}

}  // namespace

// On a 64-byte line: the glyph rows' loop inlined here ran 30% slower, in the same instructions,
// where an unrelated change moved the function half a line on.
[[gnu::aligned(64)]] void PrintText(std::string_view text) {
  std::string shown = text.empty() ? std::string(" ") : std::string(text);
  const char last = shown.back();
  const bool separator = last == ';' || last == ',';
  if (separator) shown.pop_back();

  if (graphicsState.directAccess != 0) {
    const int16_t charHeight = CharHeight();
    DirectCursor cursor(charHeight);
    DrawGlyphs(shown, cursor, charHeight);
    if (last == ',') {
      cursor.tab();
    } else if (!separator) {
      cursor.lineEnd();
    }
  } else {
    if (!separator) shown += "\r\n";
    WriteStringBios(shown);
    if (last == ',') TabBios();
  }
}

}  // namespace vorpex
