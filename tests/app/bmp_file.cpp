#include "tests/app/bmp_file.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "graphics/display/screen_mode.h"
#include "platform/core/standard_palette.h"
#include "platform/platform.h"

namespace testing_support {

std::vector<uint8_t> ExpectedSign(const std::vector<std::string>& lines, int width, int height,
                                  uint8_t back, uint8_t text, const std::vector<Glyph>& font) {
  std::vector<uint8_t> pixels(static_cast<size_t>(width) * height, back);
  size_t longest = 0;
  for (const std::string& l : lines) longest = std::max(longest, l.size());
  const int charHeight = static_cast<int>(font[0].size());
  for (size_t i = 0; i < lines.size(); ++i) {
    const int top = static_cast<int>(i + 1) * charHeight;
    const int firstColumn = 1 + static_cast<int>((longest - lines[i].size()) / 2);
    for (size_t k = 0; k < lines[i].size(); ++k) {
      const Glyph& g = font[static_cast<uint8_t>(lines[i][k])];
      for (int r = 0; r < charHeight; ++r)
        for (int bit = 0; bit < 8; ++bit) {
          const int x = (firstColumn + static_cast<int>(k)) * 8 + bit, y = top + r;
          if (x < width && y < height && (g[r] & (0x80 >> bit)))
            pixels[static_cast<size_t>(y) * width + x] = text;
        }
    }
  }
  return pixels;
}

std::vector<Glyph> ModeFont(float libraryMode) {
  vorpex::SetScreenMode(libraryMode, 15, 0, 0);
  pc::RegisterSet r;
  r.AX = 0x3543;
  pc::CallInterrupt(0x21, r, r);
  const int height = pc::PeekByte(0x40, 0x85);
  std::vector<Glyph> font(256);
  for (int c = 0; c < 256; ++c)
    for (int row = 0; row < height; ++row)
      font[c].push_back(pc::PeekByte(r.ES, static_cast<uint16_t>(r.BX + c * height + row)));
  EXPECT_TRUE(std::any_of(font['H'].begin(), font['H'].end(), [](uint8_t b) { return b != 0; }))
      << "the font has no ink";
  return font;
}

std::array<std::array<uint8_t, 3>, 256> DefaultVgaPalette() {
  std::array<std::array<uint8_t, 3>, 256> p{};
  // 0-15: the sixteen text colours, the EGA colours of the default palette registers.
  for (int i = 0; i < 16; ++i) p[i] = pc::EgaRgb(pc::kDefaultPaletteRegisters[i]);
  // 16-31: a grey ramp.
  const uint8_t greys[16] = {0, 5, 8, 11, 14, 17, 20, 24, 28, 32, 36, 40, 45, 50, 56, 63};
  for (int i = 0; i < 16; ++i) p[16 + i] = {greys[i], greys[i], greys[i]};
  // 32-247: nine rings of 24 hues (three intensities by three saturations), each ring made
  // from five levels: blue to magenta to red to yellow to green to cyan and back to blue.
  const uint8_t levels[9][5] = {{0, 16, 31, 47, 63}, {31, 39, 47, 55, 63}, {45, 49, 54, 58, 63},
                                {0, 7, 14, 21, 28},  {14, 17, 21, 24, 28}, {20, 22, 24, 26, 28},
                                {0, 4, 8, 12, 16},   {8, 10, 12, 14, 16},  {11, 12, 13, 15, 16}};
  for (int ring = 0; ring < 9; ++ring) {
    const uint8_t* L = levels[ring];
    for (int k = 0; k < 24; ++k) {
      const int side = k / 4, step = k % 4;
      uint8_t r = 0, g = 0, b = 0;
      switch (side) {
        case 0: r = L[step], g = L[0], b = L[4]; break;       // red rises under blue
        case 1: r = L[4], g = L[0], b = L[4 - step]; break;   // blue falls under red
        case 2: r = L[4], g = L[step], b = L[0]; break;       // green rises under red
        case 3: r = L[4 - step], g = L[4], b = L[0]; break;   // red falls under green
        case 4: r = L[0], g = L[4], b = L[step]; break;       // blue rises under green
        default: r = L[0], g = L[4 - step], b = L[4]; break;  // green falls under blue
      }
      p[32 + ring * 24 + k] = {r, g, b};
    }
  }
  return p;  // 248-255 stay black
}

}  // namespace testing_support
