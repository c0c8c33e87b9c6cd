/*
 * Sets up the screen for the chosen pixel way, paints test pictures on it and reads back what was
 * printed. A test paints first, then dumps, then calls printed(), which ends the print job before
 * it opens the output file.
 */
#include "tests/printer/dump_fixture.h"

#include <fstream>
#include <iterator>

#include "graphics/display/pixels.h"
#include "graphics/display/screen_mode.h"
#include "machine/printer/printer_bios.h"

namespace printer_tests {

std::string PixelWayName(const ::testing::TestParamInfo<PixelWay>& info) {
  return info.param == PixelWay::kDirect ? "Direct" : "Bios";
}

void DumpTest::SetUp() {
  // This must be set before the screen mode, which settles how pixels are reached; the check of
  // directAccess below confirms the choice.
  gs().forceBios = GetParam() == PixelWay::kBios ? 1 : 0;
  vorpex::SetScreenMode(14, 7, 0, 0);
  ASSERT_EQ(gs().directAccess, GetParam() == PixelWay::kDirect ? 1 : 0);
  ASSERT_EQ(gs().maxX, 639);
  ASSERT_EQ(gs().maxY, 479);
}

void DumpTest::paintColor(int x, int y, int color) {
  const float clipOff = gs().clipOff;
  // Clipping is off while painting, so a test can draw outside its viewport, such as at x = 99
  // when the viewport starts at 100. The old setting is put back afterwards.
  gs().clipOff = 1;
  vorpex::SetPixel(static_cast<float>(x) - gs().viewX1, static_cast<float>(y) - gs().viewY1,
                   static_cast<float>(color));
  gs().clipOff = clipOff;
}

void DumpTest::paint(int x, int y, const std::vector<std::string>& art) {
  for (std::size_t r = 0; r < art.size(); ++r)
    for (std::size_t c = 0; c < art[r].size(); ++c) {
      const char ch = art[r][c];
      const int color = ch == '.' ? 0 : ch == '#' ? 15 : ch - '0';
      paintColor(x + static_cast<int>(c), y + static_cast<int>(r), color);
    }
}

std::string DumpTest::printed() {
  machine().printer().reset();
  std::ifstream in(workDirectory() / pc::kDefaultPrinterFile, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

std::string Esc(const std::string& text) {
  return "\x1b" + text;
}

std::string Chr(std::initializer_list<int> bytes) {
  std::string s;
  for (int b : bytes) s += static_cast<char>(b);
  return s;
}

}  // namespace printer_tests
