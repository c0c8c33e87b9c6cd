// A reader for the 8-bit uncompressed BMP files the program writes, for checking them field by
// field, and the expected pictures of signs built from the rules.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace testing_support {

struct BmpFile {
  std::string raw;  // the whole file
  uint32_t u32(size_t at) const {
    return static_cast<uint8_t>(raw[at]) | static_cast<uint8_t>(raw[at + 1]) << 8 |
           static_cast<uint8_t>(raw[at + 2]) << 16 |
           static_cast<uint32_t>(static_cast<uint8_t>(raw[at + 3])) << 24;
  }
  uint16_t u16(size_t at) const {
    return static_cast<uint16_t>(static_cast<uint8_t>(raw[at]) | static_cast<uint8_t>(raw[at + 1])
                                                                     << 8);
  }
  int32_t width() const { return static_cast<int32_t>(u32(18)); }
  int32_t height() const { return static_cast<int32_t>(u32(22)); }
  // Colour table entry: blue, green, red, pad.
  std::array<uint8_t, 4> colour(int index) const {
    std::array<uint8_t, 4> c;
    for (int k = 0; k < 4; ++k) c[k] = static_cast<uint8_t>(raw[54 + index * 4 + k]);
    return c;
  }
  // Pixels from the top row down, each left to right (the file stores them bottom-up).
  std::vector<uint8_t> pixelsTopDown() const {
    std::vector<uint8_t> out;
    for (int32_t row = height() - 1; row >= 0; --row)
      for (int32_t x = 0; x < width(); ++x)
        out.push_back(static_cast<uint8_t>(raw[1078 + row * width() + x]));
    return out;
  }
};

// One character glyph: charHeight bytes, most significant bit leftmost.
using Glyph = std::vector<uint8_t>;

// The picture of a sign from the rules: a box of width x height pixels in back, each line
// centred by floor((longest - length) / 2) blank cells after one blank cell, on cell rows from
// the second one, its glyphs' ink in text. Lines below the box are not drawn.
std::vector<uint8_t> ExpectedSign(const std::vector<std::string>& lines, int width, int height,
                                  uint8_t back, uint8_t text, const std::vector<Glyph>& font);

// The glyphs of the BIOS graphics font in a library mode, read from the bound machine after
// setting that mode (the font that int 43h names, charHeight bytes per glyph).
std::vector<Glyph> ModeFont(float libraryMode);

// The default VGA palette of 256 colours as 6-bit red, green, blue.
std::array<std::array<uint8_t, 3>, 256> DefaultVgaPalette();

}  // namespace testing_support
