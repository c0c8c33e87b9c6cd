#include "frontend/terminal_pictures.h"

#include <gtest/gtest.h>

#include "frontend/terminal_preview.h"
#include "tests/frontend/screen_images.h"

namespace {

using testing_support::Image;

TEST(TerminalPicturesTest, PicturesFitByTheLargestWholeMagnificationElseTheSmallestShrink) {
  struct Case {
    uint32_t w, h, areaW, areaH;
    pc::PictureScale scale;
  };
  const std::vector<Case> cases = {
      {640, 480, 1400, 975, {2, 1}},   // twice fits
      {640, 480, 1279, 975, {1, 1}},   // one pixel short of twice across
      {320, 200, 1920, 1000, {5, 1}},  // the height bounds it
      {1024, 768, 1000, 760, {1, 2}},  // too large: halved
      {1024, 768, 300, 760, {1, 4}},   // the width needs a quarter
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.w << "x" << c.h << " in " << c.areaW << "x" << c.areaH);
    EXPECT_EQ(pc::FitPicture(c.w, c.h, c.areaW, c.areaH), c.scale);
  }
}

TEST(TerminalPicturesTest, MagnifiedPixelsRepeatAndShrunkOnesAreRoundedBlockMeans) {
  const pc::ScreenImage image = Image(2, {1, 2, 3, 4});
  EXPECT_EQ(pc::ScalePicture(image, {2, 1}).pixels,
            (std::vector<uint32_t>{1, 1, 2, 2, 1, 1, 2, 2, 3, 3, 4, 4, 3, 3, 4, 4}));
  // A 3 x 2 picture halved: one block, the third column cut off. Red (1 + 2 + 4 + 5) / 4 = 3,
  // blue (1 + 2 + 4 + 6) / 4 = 3.25 rounds to 3.
  const pc::ScreenImage odd =
      Image(3, {0x010001, 0x020002, 0xFFFFFF, 0x040004, 0x050006, 0xFFFFFF});
  const pc::ScreenImage half = pc::ScalePicture(odd, {1, 2});
  EXPECT_EQ(half.width, 1u);
  EXPECT_EQ(half.pixels, (std::vector<uint32_t>{0x030003}));
}

TEST(TerminalPicturesTest, KittyPicturesCarryTheirPixelsInBase64Chunks) {
  // 2 x 1: FF0000 00FF80 is the bytes FF 00 00 00 FF 80, "/wAAAP+A" in base64.
  EXPECT_EQ(pc::KittyPicture(Image(2, {0xFF0000, 0x00FF80})),
            "\x1b_Ga=T,f=24,q=2,s=2,v=1,m=0;/wAAAP+A\x1b\\");
  // 2048 pixels are 6144 bytes, 8192 base64 digits: two chunks of 4096.
  const std::string two = pc::KittyPicture(Image(2048, std::vector<uint32_t>(2048, 0)));
  const std::string first =
      "\x1b_Ga=T,f=24,q=2,s=2048,v=1,m=1;" + std::string(4096, 'A') + "\x1b\\";
  EXPECT_EQ(two, first + "\x1b_Gm=0;" + std::string(4096, 'A') + "\x1b\\");
}

TEST(TerminalPicturesTest, ThePreviewTakesKittyThenSixelThenHalfBlocks) {
  const pc::ScreenImage image = Image(2, {0xFF0000, 0x00FF80});
  pc::TerminalGraphics kitty;
  kitty.kitty = kitty.sixel = true;
  // The area: 8 x 4 pixels less a line of the 2 rows, so 8 x 2: magnified twice.
  EXPECT_EQ(pc::RenderPicture(image, {80, 2, 8, 4}, kitty),
            pc::KittyPicture(pc::ScalePicture(image, {2, 1})) + "\n");
  pc::TerminalGraphics sixel;
  sixel.sixel = true;
  const std::string s = pc::RenderPicture(image, {80, 2, 8, 4}, sixel);
  if (pc::HaveSixel()) {
    EXPECT_EQ(s.rfind("\x1bP", 0), 0u);
    EXPECT_NE(s.find("\"1;1;4;2"), std::string::npos) << s;  // raster attributes: 4 x 2
  } else {
    EXPECT_EQ(s, pc::RenderHalfBlocks(image, {80, 2, 8, 4}));
  }
  EXPECT_EQ(pc::RenderPicture(image, {80, 2, 8, 4}, {}), pc::RenderHalfBlocks(image, {80, 2}));
}

}  // namespace
