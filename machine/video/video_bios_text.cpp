// Video BIOS text: cursors, cursor shape, characters and attributes, teletype, write string;
// in graphics modes glyphs are drawn from the ROM font with the pixel write of function 0Ch.
#include <array>
#include <bit>
#include <cstring>

#include "machine/video/video_adapter.h"
#include "machine/video/video_rom.h"
#include "platform/core/control_codes.h"
#include "platform/core/memory_map.h"

namespace pc {

namespace {

// For each row of glyph bits (bit 7 leftmost), eight bytes in memory order: FFh where the row
// has ink, 0 elsewhere. A row of a packed mode is the colour in every byte ANDed with them.
constexpr std::array<uint64_t, 256> InkBytes() {
  std::array<uint64_t, 256> table{};
  for (int bits = 0; bits < 256; ++bits) {
    for (int pixel = 0; pixel < 8; ++pixel) {
      if (!(bits & (0x80 >> pixel))) continue;
      const int byte = std::endian::native == std::endian::little ? pixel : 7 - pixel;
      table[bits] |= uint64_t{0xFF} << (8 * byte);
    }
  }
  return table;
}
constexpr std::array<uint64_t, 256> kInkBytes = InkBytes();

}  // namespace

void VideoAdapter::setCursorShape(uint8_t startLine, uint8_t endLine) {
  memory_.write16(kBiosDataSegment, kBdaCursorShape, Word(startLine, endLine));
}

void VideoAdapter::setCursor(uint8_t page, uint8_t row, uint8_t column) {
  if (page >= kMaxPages) return;
  memory_.write16(kBiosDataSegment, kBdaCursorPositions + 2 * page, Word(row, column));
}

CursorState VideoAdapter::cursor(uint8_t page) const {
  const uint16_t position =
      memory_.read16(kBiosDataSegment, kBdaCursorPositions + 2 * (page % kMaxPages));
  const uint16_t shape = memory_.read16(kBiosDataSegment, kBdaCursorShape);
  return {High(position), Low(position), High(shape), Low(shape)};
}

FontInfo VideoAdapter::fontInfo(uint8_t which) const {
  FontInfo f;
  f.charHeight = mode_->charHeight;
  f.rowsMinusOne = static_cast<uint8_t>(mode_->rows() - 1);
  f.segment = kVideoRomSegment;
  switch (which) {
    case 0x00:
      f.segment = memory_.read16(0x1F * 4 + 2);
      f.offset = memory_.read16(0x1F * 4);
      break;
    case 0x02: f.offset = kRomFont8x14; break;
    case 0x03: f.offset = kRomFont8x8; break;
    case 0x04: f.offset = kRomFont8x8 + 128 * 8; break;
    case 0x06: f.offset = kRomFont8x16; break;
    default:
      f.segment = memory_.read16(0x43 * 4 + 2);
      f.offset = memory_.read16(0x43 * 4);
      break;
  }
  return f;
}

VideoAdapter::Glyph VideoAdapter::glyph(uint8_t character) const {
  Glyph g{};
  const uint8_t height = mode_->charHeight;
  const uint32_t start =
      Linear(kVideoRomSegment, RomFontOffset(height)) + static_cast<uint32_t>(character) * height;
  for (uint8_t row = 0; row < height; ++row) g[row] = memory_.read8(start + row);
  return g;
}

uint32_t VideoAdapter::cellIndex(uint8_t page, uint8_t row, uint8_t column) const {
  return page * layout_.pageStride + row * layout_.lineStride + column * 2u;
}

bool VideoAdapter::cellOnScreen(uint8_t page, uint8_t row, uint8_t column) const {
  return page < layout_.pages && row < mode_->rows() && column < mode_->columns();
}

// The cell lies on the page (putCharacter sees to it), so the glyph is stored row by row from
// its first pixel on, with the layout in locals: the stores cannot change them. A packed row
// is one 8-byte store.
void VideoAdapter::drawGlyph(uint8_t page, uint8_t row, uint8_t column, uint8_t character,
                             uint8_t colour) {
  const uint8_t height = mode_->charHeight;
  uint8_t* rowStart = pixelAt(page, column * 8u, static_cast<uint32_t>(row) * height);
  if (!rowStart) return;
  const Glyph g = glyph(character);
  const ModeKind kind = plane_.kind;
  const uint32_t pixelBytes = plane_.pixelBytes;
  const uint32_t lineStride = plane_.lineStride;
  if (kind == ModeKind::kPacked256) {
    const uint64_t colours = colour * uint64_t{0x0101010101010101};
    for (uint8_t r = 0; r < height; ++r, rowStart += lineStride) {
      const uint64_t bytes = colours & kInkBytes[g[r]];
      std::memcpy(rowStart, &bytes, sizeof bytes);
    }
    return;
  }
  const bool xorInk = kind == ModeKind::kPlanar16 && (colour & 0x80);
  for (uint8_t r = 0; r < height; ++r, rowStart += lineStride) {
    // The pixels stored: all of the row, or with XOR only those with ink. Without XOR no
    // branch follows the glyph's bits.
    const uint8_t stored = xorInk ? g[r] : 0xFF;
    for (uint8_t bit = 0; bit < 8; ++bit) {
      const auto ink = static_cast<uint8_t>(0 - ((g[r] >> (7 - bit)) & 1));  // FFh or 0
      if ((stored >> (7 - bit)) & 1) storePixel(kind, rowStart + bit * pixelBytes, colour & ink);
    }
  }
}

// Graphics modes: the cell's pixels, ink where not 0, compared with every glyph of the font;
// printable codes are tried first so that a blank cell reads as a space.
std::optional<uint8_t> VideoAdapter::recogniseGlyph(uint8_t page, uint8_t row, uint8_t column,
                                                    uint8_t& ink) const {
  Glyph cell{};
  ink = 0;
  for (uint8_t r = 0; r < mode_->charHeight; ++r) {
    for (uint8_t bit = 0; bit < 8; ++bit) {
      const uint8_t v = readPixel(page, static_cast<uint16_t>(column * 8 + bit),
                                  static_cast<uint16_t>(row * mode_->charHeight + r));
      if (v == 0) continue;
      if (ink == 0) ink = v;
      cell[r] = static_cast<uint8_t>(cell[r] | (0x80 >> bit));
    }
  }
  for (int i = 0; i < 256; ++i) {
    const auto code = static_cast<uint8_t>(i + ' ');
    if (glyph(code) == cell) return code;
  }
  return std::nullopt;
}

TextCell VideoAdapter::readCharacter(uint8_t page) const {
  const CursorState c = cursor(page);
  if (!cellOnScreen(page, c.row, c.column)) return {};
  if (mode_->isText()) {
    const uint32_t i = cellIndex(page, c.row, c.column);
    return {vram_[i], vram_[i + 1]};
  }
  uint8_t ink = 0;
  const auto code = recogniseGlyph(page, c.row, c.column, ink);
  return {code.value_or(0), ink};
}

void VideoAdapter::putCharacter(uint8_t page, uint8_t row, uint8_t column, uint8_t character,
                                uint8_t attribute, bool keepAttribute) {
  if (!cellOnScreen(page, row, column)) return;
  if (!mode_->isText()) {
    drawGlyph(page, row, column, character, attribute);
    return;
  }
  const uint32_t i = cellIndex(page, row, column);
  vram_[i] = character;
  if (!keepAttribute) vram_[i + 1] = attribute;
}

// The cells follow one another along the rows from the cursor; the cursor does not move.
void VideoAdapter::writeCharacter(uint8_t page, uint8_t character, uint8_t attribute,
                                  uint16_t count, bool keepAttributes) {
  const CursorState c = cursor(page);
  const uint32_t columns = mode_->columns();
  const uint32_t cells = columns * mode_->rows();
  for (uint32_t cell = c.row * columns + c.column, n = 0; n < count && cell < cells; ++cell, ++n) {
    putCharacter(page, static_cast<uint8_t>(cell / columns), static_cast<uint8_t>(cell % columns),
                 character, attribute, keepAttributes);
  }
}

void VideoAdapter::scrollUp(uint8_t page, uint8_t fillAttribute) {
  const uint32_t rows = mode_->rows();
  const uint32_t base = page * layout_.pageStride;
  const uint32_t rowBytes =
      layout_.lineStride * (mode_->isText() ? 1u : static_cast<uint32_t>(mode_->charHeight));
  uint8_t* p = &vram_[base];
  std::memmove(p, p + rowBytes, (rows - 1) * rowBytes);
  uint8_t* last = p + (rows - 1) * rowBytes;
  if (!mode_->isText()) {
    std::memset(last, 0, rowBytes);
    return;
  }
  for (uint32_t i = 0; i < rowBytes; i += 2) {
    last[i] = ' ';
    last[i + 1] = fillAttribute;
  }
}

// One character of teletype output at the page's cursor: bell, backspace, line feed and
// carriage return act; others are written and move the cursor, wrapping at the row's end and
// scrolling the page up at the bottom. A cell below the last row is not drawn.
void VideoAdapter::output(uint8_t page, uint8_t character, uint8_t attribute, bool keepAttribute) {
  if (page >= layout_.pages) return;
  const CursorState c = cursor(page);
  uint32_t row = c.row;
  uint32_t column = c.column;
  switch (character) {
    case kBell:
      if (bell_) bell_();
      return;
    case kBackspace:
      if (column > 0) --column;
      break;
    case kCarriageReturn: column = 0; break;
    case kLineFeed: ++row; break;
    default:
      putCharacter(page, c.row, c.column, character, attribute, keepAttribute);
      if (++column >= mode_->columns()) {
        column = 0;
        ++row;
      }
      break;
  }
  // The page scrolls when the cursor moves down past the last row; a cursor already below it
  // (set there by function 02h) stays where it is for output that does not move it down.
  if (row >= mode_->rows() && row > c.row) {
    row = mode_->rows() - 1u;
    const bool onScreen = mode_->isText() && cellOnScreen(page, c.row, c.column);
    const uint8_t fill = onScreen ? vram_[cellIndex(page, c.row, c.column) + 1] : 0x07;
    scrollUp(page, fill);
  }
  setCursor(page, static_cast<uint8_t>(row), static_cast<uint8_t>(column));
}

// In text modes teletype keeps the cell's attribute; in graphics modes the colour draws.
void VideoAdapter::teletype(uint8_t page, uint8_t character, uint8_t colour) {
  output(page, character, colour, mode_->isText());
}

// Where the cursor's cell is on the page, one output that writes the cell with the attribute
// leaves what the two calls leave: the cell's character and attribute (in graphics modes the
// glyph, which the calls draw twice alike when the colour has no XOR bit) and the cursor.
bool VideoAdapter::writeAndTeletype(uint8_t page, std::string_view text, uint8_t attribute) {
  if (profileBroken_) return false;
  while (!text.empty()) {
    const size_t run = putAlongRow(page, text, attribute);
    if (run > 0) {
      text.remove_prefix(run);
      continue;
    }
    const auto c = static_cast<uint8_t>(text.front());
    text.remove_prefix(1);
    const CursorState at = cursor(page);
    if (IsTeletypeControl(c) ||
        ((attribute & 0x80) == 0 && cellOnScreen(page, at.row, at.column))) {
      output(page, c, attribute, false);
    } else {
      writeCharacter(page, c, attribute, 1, false);
      teletype(page, c, attribute);
    }
  }
  return true;
}

// The characters from the front of the text that output() would write into cells of the
// cursor's row without wrapping or scrolling (not controls, the cursor on the page, a colour
// without the XOR bit), put into their cells, and the cursor set once after the last: what the
// outputs one by one leave. How many there were.
size_t VideoAdapter::putAlongRow(uint8_t page, std::string_view text, uint8_t attribute) {
  const CursorState at = cursor(page);
  if ((attribute & 0x80) != 0 || !cellOnScreen(page, at.row, at.column)) return 0;
  const size_t room = mode_->columns() - 1u - at.column;  // the row's last cell wraps
  size_t n = 0;
  for (; n < std::min(room, text.size()) && !IsTeletypeControl(static_cast<uint8_t>(text[n]));
       ++n) {
    putCharacter(page, at.row, static_cast<uint8_t>(at.column + n), static_cast<uint8_t>(text[n]),
                 attribute, false);
  }
  if (n > 0) setCursor(page, at.row, static_cast<uint8_t>(at.column + n));
  return n;
}

void VideoAdapter::writeString(uint8_t page, uint8_t attribute, uint8_t row, uint8_t column,
                               std::span<const uint8_t> text, bool pairs, bool moveCursor) {
  if (page >= layout_.pages) return;
  const CursorState before = cursor(page);
  setCursor(page, row, column);
  const size_t step = pairs ? 2 : 1;
  for (size_t i = 0; i + step <= text.size(); i += step) {
    output(page, text[i], pairs ? text[i + 1] : attribute, false);
  }
  if (!moveCursor) setCursor(page, before.row, before.column);
}

}  // namespace pc
