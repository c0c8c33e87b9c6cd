/*
 * Checks colour image captures and puts, in the packed 256-colour layout and the planar 16-colour
 * one. The buffer starts with two 16-bit words, low byte first: the row length in bits and the
 * number of rows. The pixel data follow from offset 4. Tests either capture painted pixels and
 * inspect memory, or poke a buffer and inspect the screen; the round trips join both halves.
 * Coordinates given to capture and put are relative to the viewport, while painting and reading
 * the screen use absolute ones.
 */
#include <gmock/gmock.h>

#include <map>
#include <string>
#include <vector>

#include "graphics/display/graphics_state.h"
#include "graphics/draw/bitmaps.h"
#include "graphics/draw/images.h"
#include "graphics/draw/lines.h"
#include "graphics/draw/viewport.h"
#include "tests/draw/draw_fixture.h"

namespace {

using testing::ElementsAre;
using testing::ElementsAreArray;
using testing_support::Access;
using testing_support::PixelArt;
using testing_support::PixelBlock;
using testing_support::SamePixels;
using testing_support::ScreenPixels;
using vorpex::CaptureImage;
using vorpex::PutImage;

constexpr uint16_t kSegment = 0x2000;  // far heap
constexpr uint32_t kBuffer = 0x20000;  // its linear address

// Hexadecimal digits 1..f stand for colours 1 to 15.
std::map<char, int> HexDigitColours() {
  std::map<char, int> legend;
  for (int c = 1; c < 16; ++c) legend["0123456789abcdef"[c]] = c;
  return legend;
}

// A test pattern: every pixel of a 12 x 5 rectangle in a colour of its own (within 0..15).
PixelBlock Pattern() {
  // Each row is the one above moved left by one pixel, so a shift by a column or a row shows up.
  // No pixel is 0, so one that was left out shows on a black screen.
  return PixelArt({"123456789abc", "23456789abcd", "3456789abcde", "456789abcdef", "56789abcdef1"},
                  HexDigitColours());
}

// There is no common setup because the layout depends on the mode; a test has to enter its mode
// before it paints or captures.
class ImagesTest : public testing_support::DrawTest {};

TEST_F(ImagesTest, PackedLayout) {
  enterMode();
  paint(5, 5, PixelArt({"#"}, {{'#', 0x2A}}));
  CaptureImage(5, 5, 5, 5, kSegment, 0);
  // Row length 8 bits, height 1, the colour.
  EXPECT_THAT(peekBytes(kBuffer, 5), ElementsAre(0x08, 0x00, 0x01, 0x00, 0x2A));

  // 640 pixels of 8 bits are 5120 = 1400h, stored as 00h, 14h.
  CaptureImage(0, 0, 639, 0, kSegment, 0);
  EXPECT_THAT(peekBytes(kBuffer, 4), ElementsAre(0x00, 0x14, 0x01, 0x00));  // 5120 bits, 1 row
}

TEST_F(ImagesTest, CornersInAnyOrderGiveTheSameBuffer) {
  enterMode();
  paint(3, 5, Pattern());
  CaptureImage(3, 5, 10, 20, kSegment, 0);
  // The copy is taken now because the second capture overwrites the same buffer. It covers the 4
  // header bytes and 8 x 16 pixels.
  const auto forwards = peekBytes(kBuffer, 4 + 8 * 16);
  CaptureImage(10, 20, 3, 5, kSegment, 0);
  EXPECT_EQ(peekBytes(kBuffer, 4 + 8 * 16), forwards);
  EXPECT_THAT(std::vector<uint8_t>(forwards.begin(), forwards.begin() + 4),
              ElementsAre(0x40, 0x00, 0x10, 0x00));  // 8 x 8 bits, 16 rows
}

TEST_F(ImagesTest, PlanarLayoutPacksEachPlaneRowMostSignificantBitFirst) {
  enterMode(Access::kBios, 15);  // 800 x 600, 16 colours, four planes
  // The bytes expected below hold only for four planes, so the test ends here in any other layout.
  ASSERT_EQ(gs().planes, 4);
  paint(0, 0, PixelArt({"123456789a"}, HexDigitColours()));
  CaptureImage(0, 0, 7, 0, kSegment, 0);
  // The row length counts the bits of one plane, here 8 for 8 pixels, where the packed layout
  // would have 64. Bit 0 of the colours 1 to 8 reads 10101010b = AAh, bit 1 reads 01100110b = 66h,
  // and so on up to bit 3.
  EXPECT_THAT(peekBytes(kBuffer, 8), ElementsAre(0x08, 0x00, 0x01, 0x00,    // 8 bits, 1 row
                                                 0xAA, 0x66, 0x1E, 0x01));  // bits 0, 1, 2, 3
  CaptureImage(0, 0, 9, 0, kSegment, 0);
  // Two bytes per plane row; pixels 9 (1001b) and 10 (1010b) in the top bits of the second.
  EXPECT_THAT(peekBytes(kBuffer, 12),
              ElementsAre(0x0A, 0x00, 0x01, 0x00, 0xAA, 0x80, 0x66, 0x40, 0x1E, 0x00, 0x01, 0xC0));
}

TEST_F(ImagesTest, TheCurrentModeDecidesHowTheRowLengthIsRead) {
  enterMode(Access::kBios, 15);
  // Row length 8 as a packed capture of one pixel would have it: eight planar pixels here.
  pokeBytes(kBuffer, {0x08, 0x00, 0x01, 0x00, 0xAA, 0x66, 0x1E, 0x01});
  // The ninth pixel must stay 0, which shows that the put drew eight pixels and no more.
  PutImage(0, 0, kSegment, 0, "PSET");
  EXPECT_TRUE(SamePixels(
      ScreenPixels(0, 0, 9, 1),
      PixelArt({"12345678."},
               {{'1', 1}, {'2', 2}, {'3', 3}, {'4', 4}, {'5', 5}, {'6', 6}, {'7', 7}, {'8', 8}})));
}

TEST_F(ImagesTest, BufferContinuesInTheNextSegmentAfterOffsetFFFF) {
  enterMode();
  paint(0, 0, Pattern());
  // The header fills FFF0 to FFF3 and the first row of 12 pixels ends exactly at FFFF. The other
  // 48 bytes must follow at linear 30000h and not wrap round to the start of the segment.
  CaptureImage(0, 0, 11, 4, kSegment, 0xFFF0);  // data from FFF4: 12 bytes, then 3000:0000
  const PixelBlock pattern = Pattern();
  std::vector<uint8_t> expected;
  for (int y = 0; y < 5; ++y) {
    for (int x = 0; x < 12; ++x) expected.push_back(static_cast<uint8_t>(pattern.at(x, y)));
  }
  EXPECT_THAT(peekBytes(kBuffer + 0xFFF4, expected.size()), ElementsAreArray(expected));

  // The put has to cross the segment end in the same way, or only the first row would come back
  // right.
  PutImage(100, 100, kSegment, 0xFFF0, "PSET");
  EXPECT_TRUE(SamePixels(ScreenPixels(100, 100, 12, 5), pattern));
}

class ImageRoundTripTest : public testing_support::DrawTest,
                           public testing::WithParamInterface<std::pair<Access, int>> {};

TEST_P(ImageRoundTripTest, CaptureThenPsetRestoresAndTwoXorPutsCancel) {
  const auto [access, mode] = GetParam();
  enterMode(access, static_cast<float>(mode));
  vorpex::SetViewport(20, 10, 300, 200, 0, 0);
  // Absolute (30, 20) is (10, 10) in the viewport at (20, 10), so the capture below covers exactly
  // the 12 x 5 pattern.
  paint(30, 20, Pattern());
  const PixelBlock before = ScreenPixels(30, 20, 12, 5);
  CaptureImage(10, 10, 21, 14, kSegment, 0);
  // Blacks out the captured rectangle, so that the PSET put has something to restore.
  vorpex::DrawLine(10, 10, 21, 14, 0, "BF", -1);
  PutImage(10, 10, kSegment, 0, "PSET");
  EXPECT_TRUE(SamePixels(ScreenPixels(30, 20, 12, 5), before));

  paint(60, 60, PixelArt({"#.#.#.#.#.#.", ".#.#.#.#.#.#"}, {{'#', 7}}));
  const PixelBlock other = ScreenPixels(60, 60, 12, 5);
  PutImage(40, 50, kSegment, 0, "XOR");
  // Without this check, a put that draws nothing would pass as two puts that cancel. At the first
  // pixel 7 XOR 1 gives 6, and the second put turns 6 back into 7.
  EXPECT_NE(ScreenPixels(60, 60, 12, 5).pixels, other.pixels);
  PutImage(40, 50, kSegment, 0, "XOR");
  EXPECT_TRUE(SamePixels(ScreenPixels(60, 60, 12, 5), other));
}

// The planar mode 15 runs with BIOS access only; mode 14 runs both ways.
INSTANTIATE_TEST_SUITE_P(Modes, ImageRoundTripTest,
                         testing::Values(std::pair{Access::kDirect, 14},
                                         std::pair{Access::kBios, 14},
                                         std::pair{Access::kBios, 15}),
                         [](const auto& info) {
                           return std::string(testing_support::AccessName(info.param.first)) +
                                  "Mode" + std::to_string(info.param.second);
                         });

TEST_F(ImagesTest, ActionsCombineWithTheScreenAndWordsAreNormalised) {
  struct Case {
    const char* word;
    int stored, screen, written;
  };
  // Blanks around a word and its case are ignored, but a blank inside is not: "X OR" falls back to
  // PSET, as do an unknown and an empty word. PRESET inverts all eight bits of the stored value,
  // 0Fh to F0h, and takes no part of the screen's 5Ah.
  const Case cases[] = {
      {"PSET", 0x0F, 0x5A, 0x0F}, {"PRESET", 0x0F, 0x5A, 0xF0}, {"XOR", 0x0F, 0x5A, 0x55},
      {"OR", 0x0F, 0x5A, 0x5F},   {"AND", 0x0F, 0x5A, 0x0A},    {" xor ", 0x0F, 0x5A, 0x55},
      {"Or", 0x0F, 0x5A, 0x5F},   {"and  ", 0x0F, 0x5A, 0x0A},  {" preset", 0x0F, 0x5A, 0xF0},
      {"", 0x0F, 0x5A, 0x0F},     {"X OR", 0x0F, 0x5A, 0x0F},   {"NOT", 0x0F, 0x5A, 0x0F},
      {"AND", 0x00, 0x5A, 0x00},  {"OR", 0x00, 0x5A, 0x5A},     {"PRESET", 0x01, 0x5A, 0xFE},
  };
  enterMode();
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "\"" << c.word << "\" stored " << c.stored);
    paint(0, 0, PixelArt({"#"}, {{'#', c.screen}}));
    pokeBytes(kBuffer, {0x08, 0x00, 0x01, 0x00, static_cast<uint8_t>(c.stored)});
    PutImage(0, 0, kSegment, 0, c.word);
    EXPECT_EQ(ScreenPixels(0, 0, 1, 1).at(0, 0), c.written);
  }
}

TEST_F(ImagesTest, PresetOfOneInSixteenColoursGivesFourteen) {
  enterMode(Access::kBios, 15);
  pokeBytes(kBuffer, {0x01, 0x00, 0x01, 0x00, 0x80, 0x00, 0x00, 0x00});  // one pixel, colour 1
  // The inverted value is cut to the four bits of the mode: ~1 & 0Fh = 14, where 256 colours would
  // give FEh.
  PutImage(0, 0, kSegment, 0, "PRESET");
  EXPECT_EQ(ScreenPixels(0, 0, 1, 1).at(0, 0), 14);
}

TEST_F(ImagesTest, ViewportOriginOffsetsCaptureAndPut) {
  enterMode();
  vorpex::SetViewport(100, 50, 400, 300, 0, 0);
  paint(100, 50, PixelArt({"#"}, {{'#', 33}}));
  CaptureImage(0, 0, 0, 0, kSegment, 0);
  EXPECT_EQ(peekBytes(kBuffer + 4, 1)[0], 33);
  // Only the colour byte changes; the header for one pixel is still there from the capture.
  pokeBytes(kBuffer + 4, {44});
  PutImage(1, 1, kSegment, 0, "PSET");
  EXPECT_EQ(ScreenPixels(101, 51, 1, 1).at(0, 0), 44);
}

TEST_F(ImagesTest, PixelsOffTheScreenCaptureAsZeroInBothWays) {
  for (const Access access : {Access::kDirect, Access::kBios}) {
    SCOPED_TRACE(testing_support::AccessName(access));
    enterMode(access);
    // (639, 0) is the byte before (0, 1) in video memory; (-1, 1) must not read it.
    paint(639, 0, PixelArt({"#"}, {{'#', 9}}));
    paint(0, 1, PixelArt({"56"}, {{'5', 5}, {'6', 6}}));
    // Three pixels make 24 = 18h bits. A read that ran back into the row above would store 9 in
    // place of the leading 0.
    CaptureImage(-1, 1, 1, 1, kSegment, 0);
    EXPECT_THAT(peekBytes(kBuffer, 7), ElementsAre(0x18, 0x00, 0x01, 0x00, 0, 5, 6));
    vorpex::CaptureBitmap(-1, 1, 1, 1, kSegment, 0);
    // The same pixels as bits are 011b, which fill the byte from the top: 60h.
    EXPECT_THAT(peekBytes(kBuffer, 5), ElementsAre(0x03, 0x00, 0x01, 0x00, 0x60));
  }
}

TEST_F(ImagesTest, HeightZeroDrawsNothing) {
  enterMode(Access::kBios);
  // The row length and a colour byte are present, so the height of 0 alone must keep the put from
  // drawing.
  pokeBytes(kBuffer, {0x08, 0x00, 0x00, 0x00, 0x07});
  startTrace();
  PutImage(0, 0, kSegment, 0, "PSET");
  EXPECT_TRUE(pixelWrites().empty());
}

}  // namespace
