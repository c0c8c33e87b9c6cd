/*
 * Checks lines and rectangles drawn by one function, whose option word chooses the shape and whose
 * 16-bit style chooses the points drawn. Tests about the number or order of points use BIOS access
 * and the trace; the others compare pictures of the screen. The pictures also fix the order in
 * which a rectangle's edges are drawn, since the style starts again on each edge.
 */
#include <gmock/gmock.h>

#include <string>

#include "graphics/display/graphics_state.h"
#include "graphics/draw/lines.h"
#include "graphics/draw/viewport.h"
#include "tests/draw/draw_fixture.h"

namespace {

using testing::ElementsAre;
using testing_support::Access;
using testing_support::PixelArt;
using testing_support::PixelWrite;
using testing_support::SamePixels;
using testing_support::ScreenPixels;
using vorpex::DrawLine;

class LinesTest : public testing_support::DrawTest {};

TEST_F(LinesTest, SlantedLineHasOnePointPerPixelOfLength) {
  enterMode(Access::kBios);
  startTrace();
  // Both coordinates are rounded separately: the seventh point, at (5.45, 2.73), lands on (5, 3).
  DrawLine(0, 0, 10, 5, 9, "", -1);
  // Length 11.18: twelve points 10/11 apart in x, each rounded by the pixel road.
  EXPECT_EQ(pixelWrites().size(), 12u);
  EXPECT_TRUE(
      SamePixels(ScreenPixels(0, 0, 11, 6), PixelArt({"##.........", "..##.......", "....##.....",
                                                      ".....##....", ".......##..", ".........##"},
                                                     {{'#', 9}})));
}

TEST_F(LinesTest, SinglePointAndVerticalLinesInBothDirections) {
  enterMode(Access::kBios);
  // The trace is restarted before each line, so that a list holds the points of that line alone.
  startTrace();
  DrawLine(3, 3, 3, 3, 9, "", -1);
  EXPECT_THAT(pixelWrites(), ElementsAre(PixelWrite{3, 3, 9}));

  // Slanted ends less than half a pixel apart: a point count of 1, drawn at the first end.
  startTrace();
  DrawLine(6.2f, 3, 6.5f, 3.2f, 9, "", -1);
  EXPECT_THAT(pixelWrites(), ElementsAre(PixelWrite{6, 3, 9}));

  startTrace();
  // Points come in order from the first end given, so swapping the ends reverses the list.
  DrawLine(4, 5, 4, 2, 9, "", -1);
  EXPECT_THAT(pixelWrites(), ElementsAre(PixelWrite{4, 5, 9}, PixelWrite{4, 4, 9},
                                         PixelWrite{4, 3, 9}, PixelWrite{4, 2, 9}));
  startTrace();
  DrawLine(4, 2, 4, 5, 9, "", -1);
  EXPECT_THAT(pixelWrites(), ElementsAre(PixelWrite{4, 2, 9}, PixelWrite{4, 3, 9},
                                         PixelWrite{4, 4, 9}, PixelWrite{4, 5, 9}));
}

TEST_F(LinesTest, StyleRestartsAtEachEdgeOfARectangle) {
  enterMode();
  // FF00h: eight points drawn, eight skipped. Left edge y 0..10 draws 0..7; bottom x 1..10
  // draws 1..8; right edge y 9..0 draws 9..2; top x 9..1 draws 9..2.
  DrawLine(0, 0, 10, 10, 9, "B", static_cast<int16_t>(0xFF00));
  EXPECT_TRUE(SamePixels(ScreenPixels(0, 0, 11, 11),
                         PixelArt({"#.########.", "#..........", "#.........#", "#.........#",
                                   "#.........#", "#.........#", "#.........#", "#.........#",
                                   "..........#", "..........#", ".########.."},
                                  {{'#', 9}})));
}

TEST_F(LinesTest, StyledLineLeavesZeroBitsAloneButColourZeroDrawsEveryPoint) {
  enterMode();
  // The ground of colour 3 tells a skipped point from one drawn in 0.
  DrawLine(0, 0, 15, 1, 3, "BF", -1);
  // AAAAh is 1010... in bits, so even x are drawn and odd x keep the 3. The next line has the same
  // style, but its colour 0 clears all 16 points.
  DrawLine(0, 0, 15, 0, 9, "", static_cast<int16_t>(0xAAAA));
  DrawLine(0, 1, 15, 1, 0, "", static_cast<int16_t>(0xAAAA));
  EXPECT_TRUE(SamePixels(ScreenPixels(0, 0, 16, 2),
                         PixelArt({"#o#o#o#o#o#o#o#o", "................"}, {{'#', 9}, {'o', 3}})));
}

TEST_F(LinesTest, OnlyExactUpperCaseOptionsMakeRectangles) {
  enterMode();
  for (const std::string option : {"b", "bf", " B", "B ", "BF ", "F", ""}) {
    SCOPED_TRACE("option \"" + option + "\"");
    // Clears the square, so that the diagonal of the previous option cannot stand in for a missing
    // one.
    DrawLine(0, 0, 5, 5, 0, "BF", -1);
    DrawLine(0, 0, 4, 4, 9, option, -1);
    EXPECT_TRUE(SamePixels(ScreenPixels(0, 0, 5, 5),
                           PixelArt({"#....", ".#...", "..#..", "...#.", "....#"}, {{'#', 9}})));
  }
}

TEST_F(LinesTest, FilledRectangleOnlyWithSolidStyle) {
  enterMode();
  gs().drawColor = 6;
  DrawLine(0, 0, 4, 3, -1, "BF", -1);
  // FFFEh skips only the sixteenth point of an edge. These edges have at most five, so the outline
  // is complete, but the style is no longer solid and the inside stays empty.
  DrawLine(6, 0, 10, 3, 9, "BF", static_cast<int16_t>(0xFFFE));
  EXPECT_TRUE(SamePixels(ScreenPixels(0, 0, 11, 4),
                         PixelArt({"ooooo.#####", "ooooo.#...#", "ooooo.#...#", "ooooo.#####"},
                                  {{'#', 9}, {'o', 6}})));
}

TEST_F(LinesTest, ReversedRectanglesDrawTwoEdgesAndNoInterior) {
  enterMode();
  // With x reversed, the top and bottom edges run from a start already past their end and draw
  // nothing. The left edge covers y 1 to 4; the right one goes from y 3 to 1, as the bottom corner
  // belongs to another edge.
  DrawLine(6, 1, 2, 4, 9, "BF", -1);   // x1 > x2: left edge at 6, right edge at 2
  // With y reversed it is the left and right edges that vanish. The bottom edge covers x 10 to 12
  // at y 2, the top one x 11 and 10 at y 5.
  DrawLine(9, 5, 12, 2, 9, "BF", -1);  // y1 > y2: bottom edge at 2, top edge at 5
  EXPECT_TRUE(SamePixels(ScreenPixels(0, 0, 14, 6),
                         PixelArt({"..............", "..#...#.......", "..#...#...###.",
                                   "..#...#.......", "......#.......", "..........##.."},
                                  {{'#', 9}})));
}

TEST_F(LinesTest, ClampingMovesTheFirstEndButNotTheSecond) {
  enterMode(Access::kBios);
  vorpex::SetViewport(100, 100, 200, 200, 0, 0);
  startTrace();
  DrawLine(-20, 10, 30, 10, 9, "", -1);
  const auto writes = pixelWrites();
  ASSERT_EQ(writes.size(), 31u);  // from x = 0, not from -20
  EXPECT_EQ(writes.front(), (PixelWrite{100, 110, 9}));
  EXPECT_EQ(writes.back(), (PixelWrite{130, 110, 9}));

  // x2 = -5 stays: the points left of the viewport are piled on its left edge.
  DrawLine(10, 10, -5, 20, 9, "", -1);
  EXPECT_TRUE(SamePixels(ScreenPixels(99, 115, 2, 7),
                         PixelArt({"..", "..", ".#", ".#", ".#", ".#", ".."}, {{'#', 9}})));
}

TEST_F(LinesTest, ClipOffLeavesCoordinatesAlone) {
  enterMode(Access::kBios);
  vorpex::SetViewport(100, 100, 200, 200, 0, 0);
  gs().clipOff = 1;
  startTrace();
  DrawLine(-20, 10, 30, 10, 9, "", -1);
  const auto writes = pixelWrites();
  // From -20 to 30 there are 51 points, against 31 with clamping, and the first lies 20 pixels
  // left of the viewport at absolute x 80.
  ASSERT_EQ(writes.size(), 51u);
  EXPECT_EQ(writes.front(), (PixelWrite{80, 110, 9}));
  EXPECT_EQ(writes.back(), (PixelWrite{130, 110, 9}));
}

}  // namespace
