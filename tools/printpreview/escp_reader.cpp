/*
 * Interprets an ESC/P stream as dots on pages and hands finished pages to the sink. ReadCommands
 * splits the input between plainByte, which moves the position, and escape, which sets line
 * spacing or draws a band. The horizontal position x_ counts dots, while y_ and the spacings count
 * 1/360 inch, a unit that both 180 and 72 dpi divide evenly. Anything unsupported rejects the
 * stream at the command's offset.
 */
#include "tools/printpreview/escp_reader.h"

#include <string>

namespace printpreview {

namespace {

constexpr uint8_t kCarriageReturn = 13;
constexpr uint8_t kLineFeed = 10;
constexpr uint8_t kFormFeed = 12;

}  // namespace

// One bit-image command and the dots it prints.
struct BitImage {
  // A multiple of 8, since band takes pins / 8 bytes for a column.
  int pins;
  int dpiX;
  int dpiY;
};

namespace {
constexpr BitImage kMode39{24, 180, 180};
constexpr BitImage kDoubleDensity{8, 120, 72};
}  // namespace

std::size_t EscPReader::read() {
  ReadCommands(
      in_, [this](std::size_t start) { escape(start); },
      [this](std::size_t start, uint8_t b) { plainByte(start, b); });
  // The last page may lack a form feed; after one, the page is empty and nothing more is sent.
  endPage();
  return pages_;
}

void EscPReader::plainByte(std::size_t start, uint8_t b) {
  switch (b) {
    case kCarriageReturn: x_ = 0; break;
    case kLineFeed: y_ += spacing_; break;
    case kFormFeed: endPage(); break;
    default:
      ByteReader::rejectAt(start, "byte " + HexByte(b) +
                                      " outside an ESC/P command: only bit-image graphics "
                                      "are previewed");
  }
}

void EscPReader::escape(std::size_t start) {
  const uint8_t c = in_.take("an ESC/P command");
  switch (c) {
    case '@':  // initialize
      spacing_ = stored_ = kSixthInch;
      break;
    case '3':  // n/180 inch line spacing
      // n/180 inch is 2n/360: n = 24 gives 48 units.
      spacing_ = 2 * in_.take("ESC 3 n");
      break;
    case 'A': {  // n/72 inch line spacing, stored only on IBM printers
      // n/72 inch is 5n/360: n = 8 gives 40 units. Under IBM rules the spacing in use stays
      // unchanged until ESC 2.
      const int64_t spacing = 5 * in_.take("ESC A n");
      (rules_ == LineSpacingRules::kIbm ? stored_ : spacing_) = spacing;
      break;
    }
    case '2':  // 1/6 inch; on IBM printers the stored spacing
      spacing_ = rules_ == LineSpacingRules::kIbm ? stored_ : kSixthInch;
      break;
    case '*': {
      const uint8_t mode = in_.take("ESC * m");
      if (mode != 39)
        ByteReader::rejectAt(
            start, "bit image mode " + std::to_string(mode) + " is not previewed (only mode 39)");
      band(start, kMode39);
      break;
    }
    case 'L': band(start, kDoubleDensity); break;
    default: ByteReader::rejectAt(start, "unsupported ESC/P command ESC " + HexByte(c));
  }
}

void EscPReader::band(std::size_t start, const BitImage& image) {
  const int nL = in_.take("the column count");
  const int nH = in_.take("the column count");
  const int columns = nL + 256 * nH;
  const int bytesPerColumn = image.pins / 8;
  // The bytes stay valid until the next read from in_, so nothing is read while they are drawn.
  const auto data =
      in_.take(static_cast<std::size_t>(columns) * bytesPerColumn, "bit-image columns");
  // A page is one grid with one resolution, so a change is accepted only while it is empty.
  if (!page_.empty() && (page_.dpiX() != image.dpiX || page_.dpiY() != image.dpiY))
    ByteReader::rejectAt(start, "24-pin and 8-pin graphics mixed within a page");
  page_.setGeometry(image.dpiX, image.dpiY);
  // Units become dot rows: y_ = 120 is row 60 at 180 dpi and row 24 at 72 dpi.
  const int64_t top = y_ / (360 / image.dpiY);
  if (!page_.cover(x_, top, columns, image.pins))
    ByteReader::rejectAt(start, "the page grows larger than the preview draws");
  for (int column = 0; column < columns; ++column)
    for (int k = 0; k < bytesPerColumn; ++k) {
      const uint8_t byte =
          data[static_cast<std::size_t>(column) * static_cast<std::size_t>(bytesPerColumn) +
               static_cast<std::size_t>(k)];
      // The top bit is the uppermost pin: in byte k = 1, bit 10h (j = 3) lands on row top + 11.
      for (int j = 0; j < 8; ++j)
        if (byte & (0x80 >> j))
          page_.set(static_cast<int32_t>(x_ + column), static_cast<int32_t>(top + 8 * k + j));
    }
  // A further band continues to the right until a carriage return.
  x_ += columns;
}

void EscPReader::endPage() {
  // Blank pages are neither sent nor counted. Position and dots start afresh, but the line spacing
  // carries over.
  if (!page_.empty()) {
    sink_(page_);
    ++pages_;
  }
  page_ = DotPage{};
  x_ = 0;
  y_ = 0;
}

}  // namespace printpreview
