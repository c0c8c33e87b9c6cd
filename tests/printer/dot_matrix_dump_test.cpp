// The 24-pin and 8-pin dumps, byte for byte, both pixel ways.
#include <gtest/gtest.h>

#include "graphics/printer/printer.h"
#include "tests/printer/dump_fixture.h"

namespace {

using printer_tests::Chr;
using printer_tests::DumpTest;
using printer_tests::Esc;
using printer_tests::PixelWay;

const std::string k24PinSetUp = Esc("3") + Chr({24});
const std::string k24PinBand = Esc("*") + Chr({39});
const std::string kEpson8SetUp = Esc("A") + Chr({8});
const std::string kEpson8TearDown = Esc("2");
// An IBM printer only notes the spacing given by ESC A and applies it on ESC 2, so both sequences
// end with ESC 2. An Epson applies ESC A at once, and ESC 2 by itself returns it to 1/6 inch.
const std::string kIbm8SetUp = Esc("A") + Chr({8}) + Esc("2");
const std::string kIbm8TearDown = Esc("A") + Chr({12}) + Esc("2");
const std::string k8PinBand = Esc("L");

// Band lines: the band command, nL, nH, the column bytes and CR LF.
std::string Bands(const std::string& command, int columns, const std::vector<std::string>& data) {
  std::string s;
  for (const std::string& band : data)
    s += command + Chr({columns & 0xFF, columns >> 8}) + band + "\r\n";
  return s;
}

using DotMatrixDump = DumpTest;

TEST_P(DotMatrixDump, TwentyFourPinRectangleThreeColumnsWide) {
  // Each column makes three bytes, top pixel in the highest bit. Column 0 is set in rows 0, 8 and
  // 16, giving 80h three times; column 1 in rows 7, 15 and 23, giving 01h; column 2 throughout,
  // giving FFh.
  std::vector<std::string> art(24, "..#");
  art[0][0] = art[8][0] = art[16][0] = '#';
  art[7][1] = art[15][1] = art[23][1] = '#';
  // A solid block reaching one pixel beyond the rectangle on every side goes down first, and the
  // art then replaces its middle. A dump that is off by one would pick up the border.
  paint(29, 19, std::vector<std::string>(26, std::string(5, '#')));
  paint(30, 20, art);
  const std::string expected = Esc("3") + Chr({24}) +        // 24/180 inch
                               Esc("*") + Chr({39, 3, 0}) +  // mode 39, 3 columns
                               Chr({0x80, 0x80, 0x80,        // column 0
                                    0x01, 0x01, 0x01,        // column 1
                                    0xFF, 0xFF, 0xFF}) +     // column 2
                               "\r\n" +
                               Esc("2");  // 1/6 inch
  vorpex::DumpTo24Pin(30, 20, 32, 43, 0);
  EXPECT_EQ(printed(), expected);
  // The corners may come in any order. The repeated comparison also relies on printed() returning
  // only what was sent since its last call.
  vorpex::DumpTo24Pin(32, 43, 30, 20, 0);
  EXPECT_EQ(printed(), expected) << "corners reversed";
  vorpex::DumpTo24Pin(32, 20, 30, 43, 0);
  EXPECT_EQ(printed(), expected) << "right to left";
}

TEST_P(DotMatrixDump, EightPinVariantByPrinterType) {
  paint(29, 19, std::vector<std::string>(10, "####"));
  // Column 0 has rows 0 to 3 set, which is F0h; column 1 has only row 7, which is 01h.
  paint(30, 20, {"#.", "#.", "#.", "#.", "..", "..", "..", ".#"});
  const std::string band = Bands(k8PinBand, 2, {Chr({0xF0, 0x01})});
  const std::string ibm = kIbm8SetUp + band + kIbm8TearDown + "\f";
  const std::string epson = kEpson8SetUp + band + kEpson8TearDown + "\f";
  struct Case {
    const char* type;
    const std::string& expected;
  };
  // Only the single letter I, in either case, selects the IBM sequences. Anything else gets
  // Epson's, even with just a space added.
  const Case cases[] = {{"I", ibm},    {"i", ibm},    {"", epson},   {"E", epson},
                        {"I ", epson}, {" I", epson}, {"II", epson}, {"ibm", epson}};
  for (const Case& c : cases) {
    vorpex::DumpTo8Pin(30, 20, 31, 27, 1, c.type);
    EXPECT_EQ(printed(), c.expected) << "printerType \"" << c.type << "\"";
  }
  // The strings above are built with the shared helpers, so one of them is also checked against
  // bytes written out in full.
  EXPECT_EQ(ibm, Esc("A") + Chr({8}) + Esc("2") + Esc("L") + Chr({2, 0, 0xF0, 0x01}) + "\r\n" +
                     Esc("A") + Chr({12}) + Esc("2") + Chr({12}));
}

TEST_P(DotMatrixDump, FullAndPartialBands) {
  // One column of 40 set pixels; the rectangle takes its first `rows`, and the pixels below
  // the rectangle must not reach the partial band.
  paint(30, 20, std::vector<std::string>(40, "#"));
  struct Case {
    int pins;
    int rows;
    std::vector<std::string> bands;
  };
  const Case cases[] = {
      {24, 30, {Chr({0xFF, 0xFF, 0xFF}), Chr({0xFC, 0x00, 0x00})}},  // rows 1-6 in bits 7-2
      {24, 24, {Chr({0xFF, 0xFF, 0xFF})}},
      {24, 10, {Chr({0xFF, 0xC0, 0x00})}},
      {8, 20, {Chr({0xFF}), Chr({0xFF}), Chr({0xF0})}},  // rows 1-4 in bits 7-4
      {8, 16, {Chr({0xFF}), Chr({0xFF})}},
      {8, 1, {Chr({0x80})}},
  };
  for (const Case& c : cases) {
    // The bottom row belongs to the rectangle, so 10 rows from 20 end at 29. On 24 pins they fill
    // the first byte and the top two bits of the second: FFh, C0h, 00h.
    const float bottom = static_cast<float>(20 + c.rows - 1);
    if (c.pins == 24) {
      vorpex::DumpTo24Pin(30, 20, 30, bottom, 0);
      EXPECT_EQ(printed(), k24PinSetUp + Bands(k24PinBand, 1, c.bands) + Esc("2"))
          << c.rows << " rows, 24 pins";
    } else {
      vorpex::DumpTo8Pin(30, 20, 30, bottom, 0, "");
      EXPECT_EQ(printed(), kEpson8SetUp + Bands(k8PinBand, 1, c.bands) + kEpson8TearDown)
          << c.rows << " rows, 8 pins";
    }
  }
}

TEST_P(DotMatrixDump, ColumnCountAsLowAndHighByte) {
  // The single row is blank, yet the whole band is sent with three zero bytes for every column;
  // trailing blanks are not trimmed.
  vorpex::DumpTo24Pin(0, 0, 639, 0, 0);  // 640 = 2 * 256 + 128
  EXPECT_EQ(printed(), k24PinSetUp + k24PinBand + Chr({128, 2}) + std::string(640 * 3, '\0') +
                           "\r\n" + Esc("2"));
  vorpex::DumpTo8Pin(0, 0, 255, 0, 0, "");  // 256 = 1 * 256 + 0
  EXPECT_EQ(printed(), kEpson8SetUp + k8PinBand + Chr({0, 1}) + std::string(256, '\0') + "\r\n" +
                           kEpson8TearDown);
}

TEST_P(DotMatrixDump, TopPixelOfTheBandIsBitSevenOfByteZero) {
  paintColor(50, 30, 3);
  vorpex::DumpTo8Pin(50, 30, 50, 37, 0, "I");
  EXPECT_EQ(printed(), kIbm8SetUp + Bands(k8PinBand, 1, {Chr({0x80})}) + kIbm8TearDown);
  vorpex::DumpTo24Pin(50, 30, 50, 53, 0);
  EXPECT_EQ(printed(), k24PinSetUp + Bands(k24PinBand, 1, {Chr({0x80, 0, 0})}) + Esc("2"));
}

// The bands start at the top of the part on the screen; a rectangle wholly off the screen
// sends the set-up and the tear-down only.
TEST_P(DotMatrixDump, OnlyThePartOnTheScreenIsPrinted) {
  paintColor(0, 0, 3);
  paintColor(639, 479, 3);
  // Clipping leaves column 0 and rows 0 to 7. The pixel at the top left appears as 80h because the
  // band starts at row 0; counted from -100 it would fall elsewhere.
  vorpex::DumpTo8Pin(-5, -100, 0, 7, 0, "");
  EXPECT_EQ(printed(), kEpson8SetUp + Bands(k8PinBand, 1, {Chr({0x80})}) + kEpson8TearDown);
  // Rows 472 to 479 remain, so the corner pixel is the lowest of the band, 01h.
  vorpex::DumpTo8Pin(639, 472, 2000, 2000, 0, "");
  EXPECT_EQ(printed(), kEpson8SetUp + Bands(k8PinBand, 1, {Chr({0x01})}) + kEpson8TearDown);
  // The last argument asks for a form feed, which is sent even when no band is.
  vorpex::DumpTo24Pin(700, 0, 800, 100, 1);
  EXPECT_EQ(printed(), k24PinSetUp + Esc("2") + "\f");
  vorpex::DumpTo24Pin(-16000, -16000, 16000, 16000, 0);
  const std::string dump = printed();
  // 480 rows make 20 bands of 24. Each has 3 command bytes, 2 count bytes, 1920 data bytes and CR
  // LF; the final 2 are the closing ESC 2.
  EXPECT_EQ(dump.size(), k24PinSetUp.size() + 20 * (3 + 2 + 640 * 3 + 2) + 2);  // 20 bands
  EXPECT_EQ(dump.substr(k24PinSetUp.size(), 5), k24PinBand + Chr({128, 2}));
}

// Every test runs once for each way of reading pixels, and the expected bytes are the same for
// both.
INSTANTIATE_TEST_SUITE_P(BothWays, DotMatrixDump,
                         ::testing::Values(PixelWay::kDirect, PixelWay::kBios),
                         printer_tests::PixelWayName);

}  // namespace
