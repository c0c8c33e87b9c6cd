// The screen's scaling: settings, the 4:3 shape, and resampling that keeps text legible.
#include "frontend/screen_scaling.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// Grey levels as pixels, and back: one channel is enough to follow the weights.
std::vector<uint32_t> Greys(const std::vector<uint32_t>& levels) {
  std::vector<uint32_t> pixels;
  for (uint32_t v : levels) pixels.push_back(v << 16 | v << 8 | v);
  return pixels;
}

TEST(ScreenScalingTest, SettingsAcceptTheirValuesOnly) {
  EXPECT_EQ(pc::ParseScale(""), 0);
  EXPECT_EQ(pc::ParseScale("fit"), 0);
  EXPECT_EQ(pc::ParseScale("3"), 3);
  EXPECT_EQ(pc::ParseScale("16"), 16);
  for (const char* bad : {"0", "17", "-1", "2x", "fill", " 2"})
    EXPECT_EQ(pc::ParseScale(bad), std::nullopt) << bad;
  EXPECT_EQ(pc::ParseAspect(""), pc::Aspect::kSquare);
  EXPECT_EQ(pc::ParseAspect("square"), pc::Aspect::kSquare);
  EXPECT_EQ(pc::ParseAspect("4:3"), pc::Aspect::kFourThree);
  EXPECT_EQ(pc::ParseAspect("4/3"), std::nullopt);
}

TEST(ScreenScalingTest, FourThreeStretchesEveryModeToTheShapeOfACrt) {
  using pc::Aspect;
  EXPECT_EQ(pc::ShownSize(640, 400, Aspect::kFourThree), (pc::Size{640, 480}));
  EXPECT_EQ(pc::ShownSize(320, 200, Aspect::kFourThree), (pc::Size{320, 240}));
  EXPECT_EQ(pc::ShownSize(1024, 768, Aspect::kFourThree), (pc::Size{1024, 768}));
  EXPECT_EQ(pc::ShownSize(1280, 1024, Aspect::kFourThree), (pc::Size{1280, 960}));
  EXPECT_EQ(pc::ShownSize(640, 400, Aspect::kSquare), (pc::Size{640, 400}));
}

TEST(ScreenScalingTest, AWholeMultipleRepeatsEachPixelExactly) {
  const std::vector<uint32_t> source = {0x102030, 0xFF0000, 0x00FF00, 0x0000FF, 0x123456, 0xABCDEF};
  const std::vector<uint32_t> scaled = pc::ResampleScreen(source.data(), 3, 2, 6, 4);
  ASSERT_EQ(scaled.size(), 24u);
  for (int y = 0; y < 4; ++y)
    for (int x = 0; x < 6; ++x)
      EXPECT_EQ(scaled[static_cast<size_t>(y * 6 + x)],
                source[static_cast<size_t>(y / 2 * 3 + x / 2)])
          << x << "," << y;
  EXPECT_EQ(pc::ResampleScreen(source.data(), 3, 2, 3, 2), source);
}

TEST(ScreenScalingTest, AShrinkAveragesWhatEachPixelCovers) {
  struct Case {
    std::vector<uint32_t> source;
    int to;
    std::vector<uint32_t> want;
  };
  for (const Case& c : {
           Case{{0, 255, 100, 200}, 2, {128, 150}},  // pairs: (0 + 255) / 2 rounded up
           Case{{0, 90, 255}, 2, {30, 200}},         // two thirds and one third of a pixel
           Case{{255, 0, 0, 0, 0, 0, 0, 255}, 1, {64}},
       }) {
    EXPECT_EQ(
        pc::ResampleScreen(Greys(c.source).data(), static_cast<int>(c.source.size()), 1, c.to, 1),
        Greys(c.want));
  }
  // Both axes: a 2 x 2 block of a one-pixel checkerboard is its mean grey, no pixel dropped.
  const std::vector<uint32_t> board = Greys({255, 0, 255, 0, 0, 255, 0, 255});
  EXPECT_EQ(pc::ResampleScreen(board.data(), 4, 2, 2, 1), Greys({128, 128}));
}

TEST(ScreenScalingTest, AFractionalMagnificationBlendsOnlyAtTheEdgesOfWholeMultiples) {
  // 2 -> 5: twice (0 0 255 255), then each of five pixels covers 0.8 of those: one pixel blends.
  EXPECT_EQ(pc::ResampleScreen(Greys({0, 255}).data(), 2, 1, 5, 1), Greys({0, 0, 128, 255, 255}));
  // Down the screen the same: 1 -> 3 rows is an exact whole multiple.
  EXPECT_EQ(pc::ResampleScreen(Greys({77}).data(), 1, 1, 1, 3), Greys({77, 77, 77}));
}

}  // namespace
