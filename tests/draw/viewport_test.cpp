/*
 * Sets viewports on a 640 x 480 screen and checks what the call stores (corners, fill, clip flag)
 * and what it paints. Each test enters the mode first. The fill and no-border tests then paint the
 * whole screen one colour, so a pixel drawn outside the small viewport shows up in the comparison.
 */
#include <gmock/gmock.h>

#include "graphics/display/graphics_state.h"
#include "graphics/draw/viewport.h"
#include "tests/draw/draw_fixture.h"

namespace {

using testing_support::PixelArt;
using testing_support::SamePixels;
using testing_support::ScreenPixels;
using testing_support::SolidBlock;
using vorpex::SetViewport;

class ViewportTest : public testing_support::DrawTest {};

struct CornerCase {
  float x1, y1, x2, y2;                  // as given
  float viewX1, viewY1, viewX2, viewY2;  // as limited on 640 x 480
};

TEST_F(ViewportTest, CornersAreLimitedToTheScreen) {
  enterMode();
  // The fourth row depends on order: -1 becomes 639 before x2 is compared with x1, otherwise x1
  // would drop from 10 to 0.
  const CornerCase cases[] = {
      {-10, -10, 5000, 5000, 0, 0, 639, 479},    // the full screen
      {100, 100, 50, 200, 0, 100, 639, 200},     // x2 <= x1: the full width
      {700, 10, 800, 100, 0, 10, 639, 100},      // x2 to 639, then x1 > 639 to 0
      {10, 10, -1, 100, 10, 10, 639, 100},       // x2 < 0 to 639
      {10.5, 11.5, 20.5, 21.5, 10, 12, 20, 22},  // corners rounded half to even
  };
  for (const CornerCase& c : cases) {
    SCOPED_TRACE(testing::Message()
                 << "(" << c.x1 << ", " << c.y1 << ")-(" << c.x2 << ", " << c.y2 << ")");
    SetViewport(c.x1, c.y1, c.x2, c.y2, 1, 0);
    EXPECT_EQ(gs().viewX1, c.viewX1);
    EXPECT_EQ(gs().viewY1, c.viewY1);
    EXPECT_EQ(gs().viewX2, c.viewX2);
    EXPECT_EQ(gs().viewY2, c.viewY2);
  }
}

TEST_F(ViewportTest, FillsTheViewportEdgesIncludedAndANegativeFillIsZero) {
  enterMode();
  SetViewport(0, 0, 639, 479, 7, 0);
  SetViewport(10, 20, 13, 22, 4, 0);
  EXPECT_EQ(gs().viewFill, 4);
  // One pixel more than the viewport on each side: columns 9 to 14 around 10 to 13, rows 19 to 23
  // around 20 to 22.
  EXPECT_TRUE(SamePixels(
      ScreenPixels(9, 19, 6, 5),
      PixelArt({"oooooo", "o####o", "o####o", "o####o", "oooooo"}, {{'#', 4}, {'o', 7}})));
  // The same rectangle still holds colour 4, so reading zeros proves that -5 painted 0 and did not
  // skip the fill.
  SetViewport(10, 20, 13, 22, -5, 0);
  EXPECT_EQ(gs().viewFill, 0);
  EXPECT_TRUE(SamePixels(ScreenPixels(10, 20, 4, 3), SolidBlock(4, 3, 0)));
}

TEST_F(ViewportTest, BorderIsDrawnOutsideAndOnTheViewportWhereItTouchesTheScreenEdge) {
  enterMode();
  SetViewport(0, 0, 99, 99, 2, 15);
  EXPECT_EQ(gs().clipOff, 0);
  // Left and top sides on column 0 and row 0 (inside), right and bottom on 100 (outside).
  const auto corner = PixelArt({"###", "#oo", "#oo"}, {{'#', 15}, {'o', 2}});
  EXPECT_TRUE(SamePixels(ScreenPixels(0, 0, 3, 3), corner));
  // Columns and rows 98 to 101: two of fill, the border on 100, then 101 untouched.
  EXPECT_TRUE(SamePixels(ScreenPixels(98, 98, 4, 4),
                         PixelArt({"oo#.", "oo#.", "###.", "...."}, {{'#', 15}, {'o', 2}})));
}

TEST_F(ViewportTest, NoBorderForZeroOrNegativeBorderColour) {
  enterMode();
  for (const float border : {0.0f, -1.0f}) {
    // Clears the previous pass's box, so each border colour is judged on its own drawing.
    SetViewport(0, 0, 639, 479, 0, 0);
    SetViewport(10, 10, 12, 12, 2, border);
    EXPECT_TRUE(SamePixels(ScreenPixels(9, 9, 5, 5),
                           PixelArt({".....", ".ooo.", ".ooo.", ".ooo.", "....."}, {{'o', 2}})));
  }
}

}  // namespace
