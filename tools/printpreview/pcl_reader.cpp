/*
 * Turns PCL raster commands into pages of dots for the sink. ReadCommands hands escape sequences
 * to escape(), which splits a chain into values and command letters for command() to check; a row
 * transfer takes its data from the same ByteReader, directly behind its command letter. The
 * methods share the resolution, row number and page: a resolution holds for the rows after it, and
 * endPage() passes on a page that has content and starts again at row 0. Unsupported input is
 * rejected with its stream offset.
 */
#include "tools/printpreview/pcl_reader.h"

#include <cctype>
#include <cmath>
#include <string>

namespace printpreview {

namespace {

constexpr uint8_t kFormFeed = 12;
constexpr int kMaxResolution = 10000;
// At this limit a row has 262136 dots, so the dot numbers in transferRow fit int32_t; cover()
// still decides whether the page may be that wide.
constexpr int kMaxRowBytes = 32767;

bool IsGroupCharacter(uint8_t c) {
  return c >= 0x60 && c <= 0x7E;
}
bool IsFinalCharacter(uint8_t c) {
  return c >= 0x40 && c <= 0x5E;
}

}  // namespace

// Without digits the number stays 0, so a missing value passes wherever 0 is in range: ESC *rA is
// taken like ESC *r0A.
struct PclValue {
  bool present = false;
  double number = 0;
  bool whole = true;
  std::string text;
};

std::size_t PclReader::read() {
  ReadCommands(
      in_, [this](std::size_t start) { escape(start); },
      [this](std::size_t start, uint8_t b) { plainByte(start, b); });
  endPage();
  return pages_;
}

void PclReader::plainByte(std::size_t start, uint8_t b) {
  if (b != kFormFeed)
    ByteReader::rejectAt(start, "byte " + HexByte(b) +
                                    " outside a PCL command: only raster graphics are "
                                    "previewed");
  endPage();
}

void PclReader::escape(std::size_t start) {
  const uint8_t c = in_.take("an escape sequence");
  if (c == 'E') {  // printer reset: ends the page
    endPage();
    resolution_ = kDefaultResolution;
    return;
  }
  if (c < 0x21 || c > 0x2F)
    ByteReader::rejectAt(start, "unsupported PCL escape sequence ESC " + Shown(c));
  const uint8_t group = in_.take("a PCL command");
  if (!IsGroupCharacter(group))
    ByteReader::rejectAt(start, "malformed PCL command: no group character after ESC " + Shown(c));
  // ESC *b0m3W goes round twice: 0 with m runs command M, and the lower-case letter continues the
  // chain; 3 with W takes three row bytes inside command(), and the capital ends it.
  for (;;) {
    const std::size_t commandStart = in_.offset();
    const PclValue value = readValue();
    const uint8_t p = in_.take("a PCL command");
    if (!IsGroupCharacter(p) && !IsFinalCharacter(p))
      ByteReader::rejectAt(in_.offset() - 1, "malformed PCL command: byte " + HexByte(p) +
                                                 " after ESC " + Shown(c) + Shown(group));
    const char name = static_cast<char>(std::toupper(p));
    command(commandStart, std::string{static_cast<char>(c), static_cast<char>(group)}, value, name);
    if (IsFinalCharacter(p)) return;
  }
}

// [+|-] digits [. digits]
PclValue PclReader::readValue() {
  PclValue v;
  const std::size_t start = in_.offset();
  while (!in_.atEnd()) {
    const uint8_t b = in_.peek();
    // A sign counts only as the first character; later it ends the value, so 3-1 stops before the
    // minus.
    const bool sign = (b == '+' || b == '-') && v.text.empty();
    if (!sign && !std::isdigit(b) && b != '.') break;
    if (b == '.') v.whole = false;
    v.text += static_cast<char>(in_.take("a PCL value"));
    if (v.text.size() > 16) ByteReader::rejectAt(start, "PCL value too long");
  }
  v.present = !v.text.empty();
  if (v.present) {
    try {
      v.number = std::stod(v.text);
    } catch (const std::exception&) {
      ByteReader::rejectAt(start, "malformed PCL value \"" + v.text + "\"");
    }
  }
  return v;
}

void PclReader::command(std::size_t at, const std::string& family, const PclValue& value,
                        char name) {
  const std::string shown = "ESC " + family + value.text + name;
  // A decimal point clears whole, so 300.0 is refused although its number is 300.
  const auto wholeIn = [&](int low, int high) {
    return value.whole && value.number >= low && value.number <= high;
  };
  if (family == "&l" && name == 'O') {
    if (!wholeIn(0, 0))
      ByteReader::rejectAt(at, shown + ": only portrait orientation is previewed");
  } else if (family == "*t" && name == 'R') {
    if (!wholeIn(1, kMaxResolution) || !value.present)
      ByteReader::rejectAt(at, shown + ": raster resolution out of range");
    resolution_ = static_cast<int>(value.number);
  } else if (family == "*r" && name == 'A') {
    if (!wholeIn(0, 1)) ByteReader::rejectAt(at, shown + ": unknown raster start");
  } else if (family == "*r" && (name == 'B' || name == 'C')) {
    // end of raster graphics: nothing to keep
  } else if (family == "*b" && name == 'M') {
    if (!wholeIn(0, 0)) ByteReader::rejectAt(at, shown + ": only uncompressed rows are previewed");
  } else if (family == "*b" && name == 'W') {
    if (!wholeIn(0, kMaxRowBytes))
      ByteReader::rejectAt(at, shown + ": row byte count out of range");
    transferRow(at, static_cast<std::size_t>(value.number));
  } else {
    ByteReader::rejectAt(at, "unsupported PCL command " + shown);
  }
}

void PclReader::transferRow(std::size_t at, std::size_t count) {
  const auto bytes = in_.take(count, "a raster row");
  // A page has one density. The resolution command itself may come at any time; it is the next row
  // on a page already begun that is rejected if the density differs.
  if (!page_.empty() && page_.dpiX() != resolution_)
    ByteReader::rejectAt(at, "the raster resolution changes within a page");
  page_.setGeometry(resolution_, resolution_);
  if (!page_.cover(0, row_, static_cast<int64_t>(count) * 8, 1))
    ByteReader::rejectAt(at, "the page grows larger than the preview draws");
  // The top bit is the leftmost dot: byte 1 with value 0x80 sets dot 1 * 8 + 0 = 8.
  for (std::size_t i = 0; i < count; ++i)
    for (int bit = 0; bit < 8; ++bit)
      if (bytes[i] & (0x80 >> bit)) page_.set(static_cast<int32_t>(i * 8 + bit), row_);
  // A transfer of 0 bytes also moves down one row, which leaves a blank line.
  ++row_;
}

void PclReader::endPage() {
  if (!page_.empty()) {
    sink_(page_);
    ++pages_;
  }
  // resolution_ survives a form feed; ESC E sets it back to 75 in escape().
  page_ = DotPage{};
  row_ = 0;
}

std::string PclReader::Shown(uint8_t c) {
  return c > 0x20 && c < 0x7F ? std::string(1, static_cast<char>(c)) : HexByte(c);
}

}  // namespace printpreview
