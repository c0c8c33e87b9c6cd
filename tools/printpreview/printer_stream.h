// Reading printer streams into pages of dots: PCL raster graphics, and ESC/P bit images for
// 24-pin (mode 39) and 8-pin (ESC "L") printers. A stream holding anything else is rejected
// with a StreamError; reading never goes past the data, and stops where the stream is rejected.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <span>

#include "tools/printpreview/byte_reader.h"
#include "tools/printpreview/byte_source.h"
#include "tools/printpreview/dot_page.h"

namespace printpreview {

// How an 8-pin printer takes ESC "A" n: at once (Epson), or stored until ESC "2" (IBM).
enum class LineSpacingRules { kEpson, kIbm };

// Receives each page as soon as it is finished; the page is gone when the call returns, so
// a stream of any number of pages is read in the memory of one.
using PageSink = std::function<void(const DotPage&)>;

// Picks the language from the first escape sequence and reads the stream as it goes, handing
// each page to the sink; returns the number of pages. Bytes before the first escape sequence
// that neither language takes reject the stream as ESC/P at once. Pages without a graphics
// command (a form feed alone) are left out. A StreamError comes after the pages before it have
// been handed over; a ReadError when the source fails.
std::size_t ReadPrinterStream(ByteSource& source, LineSpacingRules rules, const PageSink& sink);
// The same for a stream in memory.
std::size_t ReadPrinterStream(std::span<const uint8_t> stream, LineSpacingRules rules,
                              const PageSink& sink);

}  // namespace printpreview
