/*
 * Checks one-bit captures and puts against exact buffer bytes and exact screen pixels. The buffer
 * holds width and height as 16-bit words, low byte first, then the rows of bits with the leftmost
 * pixel in the top bit. Capture tests paint first and read memory back; put tests poke a handmade
 * buffer first and compare the screen.
 */
#include <gmock/gmock.h>

#include "graphics/display/graphics_state.h"
#include "graphics/draw/bitmaps.h"
#include "tests/draw/draw_fixture.h"

namespace {

using testing::ElementsAre;
using testing_support::Access;
using testing_support::PixelArt;
using testing_support::SamePixels;
using testing_support::ScreenPixels;
using vorpex::CaptureBitmap;
using vorpex::PutBitmap;

constexpr uint16_t kSegment = 0x2000;
constexpr uint32_t kBuffer = 0x20000;

class BitmapsTest : public testing_support::DrawTest, public testing::WithParamInterface<Access> {
 protected:
  void SetUp() override { enterMode(GetParam()); }
};

TEST_P(BitmapsTest, CaptureSetsABitForEveryPixelThatIsNotZero) {
  // Colours 5, 9 and 1 at x 1, 7 and 8 all become plain set bits: 01000001b, then 10000000b, whose
  // low six bits are padding.
  paint(0, 0, PixelArt({".5.....91."}, {{'5', 5}, {'9', 9}, {'1', 1}}));
  CaptureBitmap(0, 0, 9, 0, kSegment, 0);
  EXPECT_THAT(peekBytes(kBuffer, 6), ElementsAre(0x0A, 0x00, 0x01, 0x00, 0x41, 0x80));

  paint(20, 0, PixelArt({"#......#", ".#......"}, {{'#', 3}}));
  CaptureBitmap(20, 0, 27, 1, kSegment, 0);
  EXPECT_THAT(peekBytes(kBuffer, 6), ElementsAre(0x08, 0x00, 0x02, 0x00, 0x81, 0x40));
}

TEST_P(BitmapsTest, PsetDrawsTheColourOnZeroAndOnlyWithinTheWidth) {
  // The grey ground tells a drawn 0 from an untouched pixel: x 1 to 7 turn to 0, while x 10 to 15
  // stay 7.
  const auto grey = PixelArt({"################"}, {{'#', 7}});
  paint(0, 0, grey);
  pokeBytes(kBuffer, {0x0A, 0x00, 0x01, 0x00, 0x80, 0xC0});  // 10 wide: bits 0, 8 and 9
  PutBitmap(0, 0, 12, kSegment, 0, "PSET");
  EXPECT_TRUE(
      SamePixels(ScreenPixels(0, 0, 16, 1), PixelArt({"c.......cc######"}, {{'c', 12}, {'#', 7}})));
}

TEST_P(BitmapsTest, ColourZeroOrNegativeMeansDrawColor) {
  gs().drawColor = 6;
  pokeBytes(kBuffer, {0x02, 0x00, 0x01, 0x00, 0xC0});
  PutBitmap(0, 0, 0, kSegment, 0, "PSET");
  PutBitmap(0, 1, -1, kSegment, 0, "PSET");
  EXPECT_TRUE(SamePixels(ScreenPixels(0, 0, 2, 2), PixelArt({"66", "66"}, {{'6', 6}})));
}

TEST_P(BitmapsTest, ActionsCombineTheBitWithWhetherTheScreenIsNotZero) {
  struct Case {
    const char* word;
    const char* after;  // over the screen ".7.7" with the bits 0011
  };
  // The screen counts only as set or not, so OR over a 7 gives 12 and not 7 | 12 = 15. Outer
  // blanks and case make no difference, and an empty word acts as PSET.
  const Case cases[] = {{"OR", ".ccc"},     {" or", ".ccc"},  {"AND", "...c"}, {"xor ", ".cc."},
                        {"PRESET", "cc.."}, {"pset", "..cc"}, {"", "..cc"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.word);
    paint(0, 0, PixelArt({".7.7"}, {{'7', 7}}));
    pokeBytes(kBuffer, {0x04, 0x00, 0x01, 0x00, 0x30});
    PutBitmap(0, 0, 12, kSegment, 0, c.word);
    EXPECT_TRUE(SamePixels(ScreenPixels(0, 0, 4, 1), PixelArt({c.after}, {{'c', 12}})));
  }
}

INSTANTIATE_TEST_SUITE_P(Access, BitmapsTest, testing::Values(Access::kDirect, Access::kBios),
                         [](const auto& info) { return testing_support::AccessName(info.param); });

}  // namespace
