// Reading printer streams into pages of dots: PCL raster graphics, and ESC/P bit images for
// 24-pin (mode 39) and 8-pin (ESC "L") printers. A stream holding anything else is rejected
// with a StreamError; reading never goes past the data.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "tools/printpreview/byte_reader.h"
#include "tools/printpreview/dot_page.h"

namespace printpreview {

// How an 8-pin printer takes ESC "A" n: at once (Epson), or stored until ESC "2" (IBM).
enum class LineSpacingRules { kEpson, kIbm };

// Picks the language from the first escape sequence and reads the stream. Pages without a
// graphics command (a form feed alone) are left out.
std::vector<DotPage> ReadPrinterStream(std::span<const uint8_t> stream, LineSpacingRules rules);

std::vector<DotPage> ReadPcl(std::span<const uint8_t> stream);
std::vector<DotPage> ReadEscP(std::span<const uint8_t> stream, LineSpacingRules rules);

}  // namespace printpreview
