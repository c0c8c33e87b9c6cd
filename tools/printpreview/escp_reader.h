// ESC/P bit images: 24-pin mode 39 (180 dots per inch across and down) and 8-pin ESC "L"
// (120 across, 72 down), with the line-spacing commands the dumps use. Paper position is kept
// in 1/360 inch, which both line-spacing units divide.
#pragma once

#include <cstddef>
#include <cstdint>

#include "tools/printpreview/byte_reader.h"
#include "tools/printpreview/dot_page.h"
#include "tools/printpreview/printer_stream.h"

namespace printpreview {

struct BitImage;

class EscPReader {
 public:
  EscPReader(ByteReader& in, LineSpacingRules rules, const PageSink& sink)
      : in_(in), rules_(rules), sink_(sink) {}

  // Reads the rest of the stream; returns the number of pages.
  std::size_t read();
  // A byte outside an escape sequence, taken at `start`.
  void plainByte(std::size_t start, uint8_t b);

 private:
  static constexpr int64_t kSixthInch = 60;  // in 1/360 inch

  void escape(std::size_t start);
  void band(std::size_t start, const BitImage& image);
  void endPage();

  ByteReader& in_;
  LineSpacingRules rules_;
  const PageSink& sink_;
  std::size_t pages_ = 0;
  DotPage page_;
  int64_t x_ = 0;                 // print head, in dots of the page's density across
  int64_t y_ = 0;                 // paper, in 1/360 inch from the top of the page
  int64_t spacing_ = kSixthInch;  // line feed in force
  int64_t stored_ = kSixthInch;   // IBM: spacing that ESC 2 brings into force
};

}  // namespace printpreview
