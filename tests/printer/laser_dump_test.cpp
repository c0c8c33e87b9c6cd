// The raw byte operation and the laser dump, byte for byte, both pixel ways.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <array>

#include "graphics/draw/viewport.h"
#include "graphics/printer/printer.h"
#include "tests/printer/dump_fixture.h"

namespace {

using printer_tests::Chr;
using printer_tests::DumpTest;
using printer_tests::Esc;
using printer_tests::PixelWay;

// What the laser dump sends: portrait, the resolution, then per row ESC *r0A ESC *b, the count,
// "W" and the row's bytes; the end of raster graphics and the optional form feed.
std::string LaserStream(const std::string& resolution, const std::vector<std::string>& rows,
                        bool formFeed) {
  std::string s = Esc("&l0O") + Esc("*t" + resolution + "R");
  for (const std::string& row : rows)
    s += Esc("*r0A") + Esc("*b") + std::to_string(row.size()) + "W" + row;
  return s + Esc("*rbC") + (formFeed ? "\f" : "");
}

using LaserDump = DumpTest;

TEST_P(LaserDump, RowsOfWholeAndPartialBytesInAnyCornerOrder) {
  struct Case {
    const char* name;
    std::vector<std::string> art;   // painted at (20, 10) inside a frame of colour 15
    std::vector<std::string> rows;  // the data bytes of each row
  };
  const Case cases[] = {
      {"17 wide: fullBits 16, rest 1, three bytes",
       {"#.#.#.#.##......#",  //
        ".......#.......##"},
       {Chr({0xAA, 0xC0, 0x80}), Chr({0x01, 0x01, 0x80})}},
      {"8 wide: one whole byte", {"#......#"}, {Chr({0x81})}},
      {"7 wide: fullBits 0, one partial byte", {"##....#"}, {Chr({0xC2})}},
  };
  for (const Case& c : cases) {
    const int width = static_cast<int>(c.art[0].size());
    const int height = static_cast<int>(c.art.size());
    paint(19, 9, std::vector<std::string>(height + 2, std::string(width + 2, '#')));
    paint(20, 10, c.art);
    const float left = 20, top = 10, right = 20 + width - 1, bottom = 10 + height - 1;
    const std::string expected = LaserStream("300", c.rows, false);
    vorpex::DumpToLaser(left, top, right, bottom, 300, 0);
    EXPECT_EQ(printed(), expected) << c.name;
    vorpex::DumpToLaser(right, bottom, left, top, 300, 0);
    EXPECT_EQ(printed(), expected) << c.name << ", corners reversed";
    vorpex::DumpToLaser(right, top, left, bottom, 300, 0);
    EXPECT_EQ(printed(), expected) << c.name << ", right to left";
  }
}

TEST_P(LaserDump, CornersAreRelativeToTheViewportOrigin) {
  vorpex::SetViewport(100, 50, 300, 200, 0, 0);
  paint(99, 49, {"############"});
  paint(99, 50, {"##.#......##"});  // screen pixels 99 ... 110 of row 50
  paint(99, 51, {"############"});
  vorpex::DumpToLaser(0, 0, 9, 0, 300, 0);
  // Pixels 100 ... 107 and 108, 109: fullBits 8, rest 2.
  EXPECT_EQ(printed(), LaserStream("300", {Chr({0xA0, 0x40})}, false));
}

TEST_P(LaserDump, ResolutionDigitsAndTheRoundedFormFeed) {
  struct Case {
    float resolution;
    float formFeed;
    const char* digits;
    bool endsWithFormFeed;
  };
  const Case cases[] = {
      {300, 1, "300", true},    {300, 0, "300", false},      {300, 2, "300", false},
      {300, 0.6f, "300", true}, {300, 1.5f, "300", false},   {300, 0.5f, "300", false},
      {75, 1, "75", true},      {150.5f, 0, "150.5", false},
  };
  paint(0, 0, {"#"});
  for (const Case& c : cases) {
    vorpex::DumpToLaser(0, 0, 0, 0, c.resolution, c.formFeed);
    EXPECT_EQ(printed(), LaserStream(c.digits, {Chr({0x80})}, c.endsWithFormFeed))
        << "resolution " << c.resolution << ", formFeed " << c.formFeed;
  }
}

TEST_P(LaserDump, AnyNonZeroColourIsADot) {
  const int colours[] = {0, 7, 0, 0, 255, 0, 0, 1};
  for (int i = 0; i < 8; ++i) paintColor(40 + i, 30, colours[i]);
  vorpex::DumpToLaser(40, 30, 47, 30, 300, 0);
  EXPECT_EQ(printed(), LaserStream("300", {Chr({0x49})}, false));
}

// A rectangle is cut to the screen before it is printed; one wholly off the screen prints no
// rows, however large it is.
TEST_P(LaserDump, OnlyThePartOnTheScreenIsPrinted) {
  // Banked memory holds (639, 9) just before (0, 10), and (0, 11) just after (639, 10).
  paint(0, 10, {"#"});
  paint(0, 11, {"##"});
  paint(636, 9, {"####"});
  paint(636, 10, {"...#"});
  vorpex::DumpToLaser(636, 10, 643, 10, 300, 0);  // screen pixels 636 ... 639, then 4 beyond
  EXPECT_EQ(printed(), LaserStream("300", {Chr({0x10})}, false));
  vorpex::DumpToLaser(-4, 10, 3, 10, 300, 0);  // 4 beyond the left edge, then 0 ... 3
  EXPECT_EQ(printed(), LaserStream("300", {Chr({0x80})}, false));
  paint(0, 479, {"#"});
  vorpex::DumpToLaser(0, 479, 7, 480, 300, 0);  // the last row, then one below the screen
  EXPECT_EQ(printed(), LaserStream("300", {Chr({0x80})}, false));
  for (const auto& [x1, y1, x2, y2] :
       {std::array<float, 4>{640, 0, 700, 10}, std::array<float, 4>{0, -20, 10, -1},
        std::array<float, 4>{-30000, 500, 30000, 30000}}) {
    vorpex::DumpToLaser(x1, y1, x2, y2, 300, 1);
    EXPECT_EQ(printed(), LaserStream("300", {}, true)) << x1 << "," << y1;
  }
  vorpex::DumpToLaser(-16000, -16000, 16000, 16000, 300, 0);
  EXPECT_EQ(printed().size(), LaserStream("300", {}, false).size() + 480 * (5 + 3 + 3 + 80));
}

INSTANTIATE_TEST_SUITE_P(BothWays, LaserDump, ::testing::Values(PixelWay::kDirect, PixelWay::kBios),
                         printer_tests::PixelWayName);

using SendToPrinterTest = testing_support::MachineTest;

TEST_F(SendToPrinterTest, OneInterruptPerByteInOrder) {
  machine().trace().enable(true);
  vorpex::SendToPrinter(std::string("A\0\xFF", 3));
  vorpex::SendToPrinter("");
  const auto& records = machine().trace().records();
  ASSERT_EQ(records.size(), 3u);
  const uint16_t ax[] = {0x0041, 0x0000, 0x00FF};
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(records[i].number, 0x17);
    EXPECT_EQ(records[i].in.AX, ax[i]);
    EXPECT_EQ(records[i].in.DX, 0);
  }
}

}  // namespace
