/*
 * Chooses between the PCL and the ESC/P reader by the two bytes after the first ESC. The chosen
 * reader then gets the whole stream from its start, not from that ESC.
 */
#include "tools/printpreview/printer_stream.h"

#include <algorithm>

namespace printpreview {

namespace {
constexpr uint8_t kEsc = 27;
}

std::size_t ReadPrinterStream(std::span<const uint8_t> stream, LineSpacingRules rules,
                              const PageSink& sink) {
  const auto esc = std::find(stream.begin(), stream.end(), kEsc);
  const std::size_t at = static_cast<std::size_t>(esc - stream.begin());
  // An index past the end reads as 0, which passes no PCL test, so a stream without ESC goes to
  // ReadEscP.
  const auto byteAt = [&](std::size_t i) { return i < stream.size() ? stream[i] : uint8_t{0}; };
  const uint8_t kind = byteAt(at + 1);
  // PCL: ESC E, ESC &, or a parameterized character (21h-2Fh) followed by a group character.
  const bool parameterized = kind >= 0x21 && kind <= 0x2F;
  // ESC * t has 74h here and is PCL; ESC * with mode 39 has 27h and stays ESC/P.
  const bool group = byteAt(at + 2) >= 0x60 && byteAt(at + 2) <= 0x7E;
  const bool pcl = kind == 'E' || kind == '&' || (parameterized && group);
  return pcl ? ReadPcl(stream, sink) : ReadEscP(stream, rules, sink);
}

}  // namespace printpreview
