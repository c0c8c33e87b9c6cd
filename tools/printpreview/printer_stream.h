// Reading printer streams into pages of dots: PCL raster graphics, and ESC/P bit images for
// 24-pin (mode 39) and 8-pin (ESC "L") printers. A stream holding anything else is rejected
// with a StreamError; reading never goes past the data.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <span>
#include <vector>

#include "tools/printpreview/byte_reader.h"
#include "tools/printpreview/dot_page.h"

namespace printpreview {

// How an 8-pin printer takes ESC "A" n: at once (Epson), or stored until ESC "2" (IBM).
enum class LineSpacingRules { kEpson, kIbm };

// Receives each page as soon as it is finished; the page is gone when the call returns, so
// a stream of any number of pages is read in the memory of one.
using PageSink = std::function<void(const DotPage&)>;

// Picks the language from the first escape sequence and reads the stream, handing each page to
// the sink; returns the number of pages. Pages without a graphics command (a form feed alone)
// are left out. A StreamError comes after the pages before it have been handed over.
std::size_t ReadPrinterStream(std::span<const uint8_t> stream, LineSpacingRules rules,
                              const PageSink& sink);

std::size_t ReadPcl(std::span<const uint8_t> stream, const PageSink& sink);
std::size_t ReadEscP(std::span<const uint8_t> stream, LineSpacingRules rules, const PageSink& sink);

}  // namespace printpreview
