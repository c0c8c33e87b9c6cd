/*
 * Checks the flood fill by comparing whole pictures of the screen before and after. The fill works
 * in rows away from the seed, with one scan to the right from the seed column and one to the left
 * from the column before it. The expected pictures therefore leave some connected background
 * unpainted. The same tests run with direct and with BIOS pixel access.
 */
#include <gmock/gmock.h>

#include <initializer_list>
#include <string_view>

#include "graphics/display/graphics_state.h"
#include "graphics/draw/flood_fill.h"
#include "graphics/draw/viewport.h"
#include "tests/draw/draw_fixture.h"

namespace {

using testing_support::Access;
using testing_support::PixelArt;
using testing_support::PixelBlock;
using testing_support::SamePixels;
using testing_support::ScreenPixels;
using vorpex::FloodFill;

// '#' outline colour 4, 'o' paint colour 2, 'z' a stopping pixel recoloured to border 0.
PixelBlock Art(std::initializer_list<std::string_view> rows) {
  return PixelArt(rows, {{'#', 4}, {'o', 2}, {'z', 0}});
}

// The seed counts from the top left corner of the art, and the test adds the place where the art
// is painted. A border of -1 leaves the pixels that stop a scan as they are; 0 recolours them.
struct FillCase {
  const char* name;
  PixelBlock before;
  int seedX, seedY;
  float border;
  PixelBlock after;
};

class FloodFillTest : public testing_support::DrawTest,
                      public testing::WithParamInterface<Access> {};

TEST_P(FloodFillTest, FillsRowByRowFromTheSeedColumn) {
  // In the second case the rows above and below the interior show z at columns 3 and 4: both scans
  // stop there at once, the left one at 3 and the right one at the seed column 4. In the third
  // case the left scan of row 3 stops at once on column 3, so row 2 stays empty although it is
  // open to the fill.
  const FillCase cases[] = {
      {"outline, border left alone",
       Art({"..........", ".########.", ".#......#.", ".#......#.", ".#......#.", ".########.",
            ".........."}),
       4, 3, -1,
       Art({"..........", ".########.", ".#oooooo#.", ".#oooooo#.", ".#oooooo#.", ".########.",
            ".........."})},
      {"outline, stopping pixels recoloured to 0",
       Art({"..........", ".########.", ".#......#.", ".#......#.", ".########.", ".........."}), 4,
       3, 0,
       Art({"..........", ".##zz####.", ".zooooooz.", ".zooooooz.", ".##zz####.", ".........."})},
      {"a notch left of the seed column ends the pass",
       Art({"..........", ".########.", ".#......#.", ".#.#....#.", ".#......#.", ".########.",
            ".........."}),
       4, 4, -1,
       Art({"..........", ".########.", ".#......#.", ".#.#oooo#.", ".#oooooo#.", ".########.",
            ".........."})},
      {"a seed column pixel that is not background stops only the right scan",
       Art({"..........", ".########.", ".#..#...#.", ".#......#.", ".########.", ".........."}), 4,
       3, -1,
       Art({"..........", ".########.", ".#oo#...#.", ".#oooooo#.", ".########.", ".........."})},
  };
  enterMode(GetParam());
  for (const FillCase& c : cases) {
    SCOPED_TRACE(c.name);
    // A viewport at (0, 0) makes the seed's viewport coordinates equal to the absolute ones used
    // for painting.
    vorpex::SetViewport(0, 0, 639, 479, 0, 0);
    gs().viewFill = -1;  // no viewport fill: the background is 0
    paint(20, 30, c.before);
    FloodFill(static_cast<float>(20 + c.seedX), static_cast<float>(30 + c.seedY), 2, c.border);
    EXPECT_TRUE(SamePixels(ScreenPixels(20, 30, c.before.width, c.before.height), c.after));
  }
}

TEST_P(FloodFillTest, SeedOnTheLeftEdgeScansEveryRowToTheRight) {
  enterMode(GetParam());
  // Viewport x 10..19, y 10..15 with fill 3: the background is 3, and no row says stop.
  vorpex::SetViewport(10, 10, 19, 15, 3, 0);
  const auto b = [](std::initializer_list<std::string_view> rows) {
    return PixelArt(rows, {{'#', 4}, {'o', 2}, {'-', 3}});
  };
  paint(10, 10,
        b({"----------", "----------", "#####-----", "----------", "----#-----", "----------"}));
  // The seed column is the viewport's left edge, so there is no left scan to end the pass. Row 2
  // is blocked at its first pixel, yet rows 1 and 0 above it are still filled.
  FloodFill(0, 3, 2, -1);
  EXPECT_TRUE(SamePixels(
      ScreenPixels(10, 10, 10, 6),
      b({"oooooooooo", "oooooooooo", "#####-----", "oooooooooo", "oooo#-----", "oooooooooo"})));
}

TEST_P(FloodFillTest, SeedOffTheBackgroundOrOutsideTheViewportDrawsNothing) {
  enterMode(GetParam());
  vorpex::SetViewport(10, 10, 19, 15, 3, 0);
  const auto before = ScreenPixels(0, 0, 30, 30);
  startTrace();
  // The viewport is 10 x 6, so x -1 and y 6 are the nearest places outside it.
  FloodFill(-1, 0, 2, 0);  // left of the viewport
  FloodFill(0, 6, 2, 0);   // below it
  gs().viewFill = 5;       // the screen shows 3, not the background 5
  FloodFill(1, 1, 2, 0);
  // The trace also reveals a BIOS write that repeats the old colour, which the screen comparison
  // cannot see; the comparison covers direct access.
  EXPECT_TRUE(pixelWrites().empty());
  EXPECT_TRUE(SamePixels(ScreenPixels(0, 0, 30, 30), before));
}

INSTANTIATE_TEST_SUITE_P(Access, FloodFillTest, testing::Values(Access::kDirect, Access::kBios),
                         [](const auto& info) { return testing_support::AccessName(info.param); });

}  // namespace
