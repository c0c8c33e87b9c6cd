// The laser dump: one PCL transfer-raster-data command per screen row, eight dots a byte with
// the leftmost pixel in the most significant bit.
#include <charconv>
#include <cmath>
#include <string>

#include "graphics/printer/dump_common.h"
#include "graphics/printer/printer.h"
#include "platform/core/convert.h"
#include "platform/core/number_text.h"

namespace vorpex {

namespace {

constexpr char kEsc = 27;

// The resolution in decimal with no blanks: a whole number gives its digits only, any other
// value the shortest plain decimal that reads back as the same real.
std::string DecimalText(float value) {
  std::string digits(64, '\0');  // more than the longest fixed-format float
  const auto result =
      pc::portable::WriteShortestFixed(digits.data(), digits.data() + digits.size(), value);
  digits.resize(static_cast<std::size_t>(result.ptr - digits.data()));
  return digits;
}

}  // namespace

void DumpToLaser(float x1, float y1, float x2, float y2, float resolution, float formFeed) {
  using namespace printer_detail;
  const ScreenRegion region = TakeScreenRegion(x1, y1, x2, y2);
  const int32_t width = region.right - region.left + 1;
  const int32_t fullBits = pc::ToInt16(std::floor(width / 8.0f + 0.001f) * 8);
  const int32_t rest = width - fullBits;
  OpenTextChannel();
  WriteText(std::string{kEsc} + "&l0O");
  WriteText(std::string{kEsc} + "*t" + DecimalText(resolution) + "R");
  const int16_t bytesPerRow = pc::ToInt16(fullBits / 8.0f + (rest > 0 ? 1 : 0));
  const std::string rowCommand = std::string{kEsc} + "*r0A" + kEsc + "*b";
  for (int32_t r = region.top; r <= region.bottom; ++r) {
    WriteText(rowCommand);
    SendToPrinter(std::to_string(bytesPerRow) + "W");
    for (int32_t g = region.left; g <= region.left + fullBits - 1; g += 8)
      SendToPrinter(std::string(1, static_cast<char>(DotByte(region, g, r, 1, 0, 8))));
    if (rest > 0)
      SendToPrinter(std::string(
          1, static_cast<char>(DotByte(region, region.left + fullBits, r, 1, 0, rest))));
  }
  WriteText(std::string{kEsc} + "*rbC");
  EndPage(formFeed);
}

}  // namespace vorpex
