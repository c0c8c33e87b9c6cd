/*
 * Checks circles and arcs through the recorded BIOS write-pixel calls, which show the number and
 * order of points as well as their places. The fixture enters the mode with BIOS access and starts
 * the trace, so a test can draw at once and then read the writes. A test that draws again and
 * wants those points alone has to restart the trace in between.
 */
#include <gmock/gmock.h>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <set>
#include <utility>

#include "graphics/display/graphics_state.h"
#include "graphics/draw/circles.h"
#include "graphics/draw/viewport.h"
#include "tests/draw/draw_fixture.h"

namespace {

using testing_support::Access;
using testing_support::PixelWrite;
using vorpex::DrawCircle;

constexpr float kPi = std::numbers::pi_v<float>;

class CirclesTest : public testing_support::DrawTest {
 protected:
  void SetUp() override {
    enterMode(Access::kBios);
    startTrace();
  }
  // The bounding box of the points written: left, top, right, bottom.
  struct Box {
    int left, top, right, bottom;
  };
  // The start values lie outside the screen on the wrong sides, so the first point replaces all
  // four. With no writes the box stays inside out, left 1048576 and right -1.
  Box boxOf(const std::vector<PixelWrite>& writes) {
    Box b{1 << 20, 1 << 20, -1, -1};
    for (const auto& w : writes) {
      b.left = std::min(b.left, w.x);
      b.top = std::min(b.top, w.y);
      b.right = std::max(b.right, w.x);
      b.bottom = std::max(b.bottom, w.y);
    }
    return b;
  }
  // Drops order and repeats, so that arcs drawn in opposite directions can be compared by the
  // pixels they cover.
  static std::set<std::pair<int, int>> positions(const std::vector<PixelWrite>& writes) {
    std::set<std::pair<int, int>> s;
    for (const auto& w : writes) s.insert({w.x, w.y});
    return s;
  }
};

// The count follows from the arc length times 1.5: 2 * pi * 1.5 * 10 + 0.501 = 94.75 rounds to 95,
// plus one is 96. The extra point closes the circle on its start.
TEST_F(CirclesTest, FullCircleOfRadiusTenHas96PointsStartingAndEndingOnTheRight) {
  DrawCircle(100, 100, 10, 9, 0, 0, 1);
  const auto writes = pixelWrites();
  ASSERT_EQ(writes.size(), 96u);
  EXPECT_EQ(writes.front(), (PixelWrite{110, 100, 9}));
  EXPECT_EQ(writes.back(), (PixelWrite{110, 100, 9}));
}

// With no length the sum is 0.501, which rounds to 1, and the added point makes two.
TEST_F(CirclesTest, RadiusZeroGivesTwoPointsAtTheCentre) {
  DrawCircle(50, 60, 0, 9, 0, 0, 1);
  EXPECT_THAT(pixelWrites(), testing::ElementsAre(PixelWrite{50, 60, 9}, PixelWrite{50, 60, 9}));
}

TEST_F(CirclesTest, TinyNegativeRadiusDrawsOnePointAndALargerOneNothing) {
  DrawCircle(50, 60, -0.05f, 9, 0, 0, 1);  // a point count of 1: the point at the start angle
  EXPECT_THAT(pixelWrites(), testing::ElementsAre(PixelWrite{50, 60, 9}));
  startTrace();
  DrawCircle(50, 60, -1, 9, 0, 0, 1);  // a count below 1
  EXPECT_TRUE(pixelWrites().empty());
}

// A quarter turn at radius 100 gives 235.62 + 0.501, rounded to 236, plus one. Angles grow from
// the right towards the top of the screen, so pi / 2 ends at y 100.
TEST_F(CirclesTest, QuarterArcHas237PointsAndEitherDirectionGivesTheSameArc) {
  DrawCircle(200, 200, 100, 9, 0, kPi / 2, 1);
  const auto forwards = pixelWrites();
  ASSERT_EQ(forwards.size(), 237u);
  EXPECT_EQ(forwards.front(), (PixelWrite{300, 200, 9}));
  EXPECT_EQ(forwards.back(), (PixelWrite{200, 100, 9}));

  startTrace();
  DrawCircle(200, 200, 100, 9, kPi / 2, 0, 1);
  const auto backwards = pixelWrites();
  ASSERT_EQ(backwards.size(), 237u);
  EXPECT_EQ(backwards.front(), (PixelWrite{200, 100, 9}));
  EXPECT_EQ(positions(backwards), positions(forwards));
}

TEST_F(CirclesTest, AspectNarrowsOrFlattens) {
  struct Case {
    float aspect;
    int halfWidth, halfHeight;
  };
  // An aspect above 1 divides the width (40 / 2 = 20), one from 0 to 1 scales the height (40 * 0.5
  // = 20), and a negative one draws like 1.
  for (const Case c :
       {Case{2, 20, 40}, Case{0.5f, 40, 20}, Case{0, 40, 0}, Case{-3, 40, 40}, Case{1, 40, 40}}) {
    SCOPED_TRACE(testing::Message() << "aspect " << c.aspect);
    startTrace();
    DrawCircle(300, 200, 40, 9, 0, 0, c.aspect);
    const Box b = boxOf(pixelWrites());
    EXPECT_EQ(b.left, 300 - c.halfWidth);
    EXPECT_EQ(b.right, 300 + c.halfWidth);
    EXPECT_EQ(b.top, 200 - c.halfHeight);
    EXPECT_EQ(b.bottom, 200 + c.halfHeight);
  }
}

TEST_F(CirclesTest, PointsOffTheViewportArePiledOnItsEdge) {
  vorpex::SetViewport(100, 100, 300, 300, 0, 0);
  gs().clipOff = 1;  // the circle limits its points itself
  startTrace();
  // The centre is at absolute x 105, so the circle would reach x 85. The full count of 190 shows
  // that points beyond the edge are moved to x 100 and not dropped.
  DrawCircle(5, 100, 20, 9, 0, 0, 1);
  const auto writes = pixelWrites();
  EXPECT_EQ(writes.size(), static_cast<size_t>(std::lrint(2 * kPi * 1.5 * 20 + 0.501) + 1));
  const Box b = boxOf(writes);
  EXPECT_EQ(b.left, 100);
  const auto onEdge =
      std::count_if(writes.begin(), writes.end(), [](const PixelWrite& w) { return w.x == 100; });
  EXPECT_GT(onEdge, 10);
}

TEST_F(CirclesTest, NegativeColourDrawsInDrawColor) {
  gs().drawColor = 12;
  DrawCircle(50, 50, 0, -1, 0, 0, 1);
  EXPECT_THAT(pixelWrites(), testing::Each(testing::Field(&PixelWrite::color, 12)));
}

}  // namespace
