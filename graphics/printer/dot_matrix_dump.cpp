// The dot-matrix dumps: the rectangle cut into bands as high as the print head, each band one
// bit-image line with one printer column per screen column, the paper advanced by one band.
#include <algorithm>
#include <cmath>
#include <string>

#include "graphics/printer/dump_common.h"
#include "graphics/printer/printer.h"
#include "platform/core/convert.h"

namespace vorpex {

namespace {

using namespace printer_detail;

constexpr char kEsc = 27;

// What tells the members of the family apart.
struct DotMatrixPrinter {
  int32_t pins;             // band height in rows; 8 rows a column byte
  std::string setUp;        // line spacing equal to the band height
  std::string bandCommand;  // bit-image command, followed by nL nH and the columns
  std::string tearDown;     // back to 1/6-inch line spacing
};

std::string Esc(std::string_view rest) {
  return std::string{kEsc} + std::string(rest);
}

void SendBand(const DotMatrixPrinter& printer, const ScreenRegion& region, int32_t top,
              int32_t rowsInBand, char nL, char nH) {
  WriteText(printer.bandCommand);
  SendToPrinter(std::string{nL, nH});
  std::string column(static_cast<std::size_t>(printer.pins / 8), '\0');
  for (int32_t x = region.left; x <= region.right; ++x) {
    for (int32_t k = 0; k < printer.pins / 8; ++k)
      column[k] = static_cast<char>(
          DotByte(region, x, top + 8 * k, 0, 1, std::clamp(rowsInBand - 8 * k, 0, 8)));
    SendToPrinter(column);
  }
  WriteText("\r\n");
}

void DumpBands(const DotMatrixPrinter& printer, float x1, float y1, float x2, float y2,
               float formFeed) {
  const ScreenRegion region = TakeScreenRegion(x1, y1, x2, y2);
  const int32_t columns = region.right - region.left + 1;
  const float rows = static_cast<float>(region.bottom - region.top) + 1;
  const float pins = static_cast<float>(printer.pins);
  const int32_t fullRows = pc::ToInt16(std::floor(rows / pins + 0.001f) * pins);
  const int32_t restRows = pc::ToInt16(rows) - fullRows;
  const char nL = static_cast<char>(columns & 0xFF);
  const char nH = static_cast<char>(pc::ToInt16((columns & 0xFF00) / 256.0f));
  OpenTextChannel();
  WriteText(printer.setUp);
  for (int32_t b = region.top; b <= region.top + fullRows - 1; b += printer.pins)
    SendBand(printer, region, b, printer.pins, nL, nH);
  if (restRows > 0) SendBand(printer, region, region.top + fullRows, restRows, nL, nH);
  WriteText(printer.tearDown);
  EndPage(formFeed);
}

bool IsIbmType(std::string_view printerType) {
  return printerType.size() == 1 && (printerType[0] == 'I' || printerType[0] == 'i');
}

}  // namespace

void DumpTo24Pin(float x1, float y1, float x2, float y2, float formFeed) {
  static const DotMatrixPrinter epson24{24, Esc("3\x18"), Esc("*\x27"), Esc("2")};
  DumpBands(epson24, x1, y1, x2, y2, formFeed);
}

void DumpTo8Pin(float x1, float y1, float x2, float y2, float formFeed,
                std::string_view printerType) {
  static const DotMatrixPrinter epson8{8, Esc("A\x08"), Esc("L"), Esc("2")};
  static const DotMatrixPrinter ibm8{8, Esc("A\x08") + Esc("2"), Esc("L"), Esc("A\x0C") + Esc("2")};
  DumpBands(IsIbmType(printerType) ? ibm8 : epson8, x1, y1, x2, y2, formFeed);
}

}  // namespace vorpex
