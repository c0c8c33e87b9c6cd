// The print-preview readers: any stream is read into pages or rejected with an offset within it.
#include <cstddef>
#include <cstdint>
#include <span>

#include "tools/printpreview/printer_stream.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::span<const uint8_t> stream(data, size);
  for (const auto rules :
       {printpreview::LineSpacingRules::kEpson, printpreview::LineSpacingRules::kIbm}) {
    try {
      printpreview::ReadPrinterStream(stream, rules, [](const printpreview::DotPage& page) {
        if (page.empty()) __builtin_trap();
        page.rowBits(page.height() - 1);
      });
    } catch (const printpreview::StreamError& e) {
      if (e.offset() > size) __builtin_trap();
    }
  }
  return 0;
}
