// The text cursor in direct and BIOS access, the cursor shape, and text cells.
#include "graphics/display/text_cursor.h"
#include "graphics/display/interrupts.h"
#include "graphics/display/screen_mode.h"
#include "tests/display/display_fixture.h"

namespace display_test {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// Checks where the text cursor lives. With direct access the library keeps the position itself and
// raises no interrupt; with BIOS access SetTextCursor and GetTextCursor go through interrupt 10h
// on the page held in the state. The cursor shape goes to the BIOS even with direct access, and
// ReadTextCell uses the displayed page instead of the state's.
TEST_F(DisplayTest, WithDirectAccessTheCursorIsTheLibrarysOwn) {
  start("a", "none");
  vorpex::SetScreenMode(14, 15, 0, 0);
  traceOn();
  vorpex::SetTextCursor(3, 10.4f);
  float row = 0, column = 0;
  vorpex::GetTextCursor(row, column);
  EXPECT_EQ(row, 3);
  EXPECT_EQ(column, 10);
  EXPECT_THAT(records(), IsEmpty());
}

TEST_F(DisplayTest, WithBiosAccessTheCursorIsTheBiosCursorOfThePageInTheState) {
  start("a", "none");
  vorpex::SetScreenMode(23, 15, 1, 0);  // 132 x 25 text; cursor calls on page 1
  traceOn();
  vorpex::SetTextCursor(1, 1);
  vorpex::SetTextCursor(5, 40);
  float row = 0, column = 0;
  vorpex::GetTextCursor(row, column);
  EXPECT_EQ(row, 5);
  EXPECT_EQ(column, 40);
  ASSERT_EQ(records().size(), 3u);
  EXPECT_THAT(records()[0], Call(0x10, 0x0200));
  EXPECT_EQ(records()[0].in.BX, 0x0100);
  // The library counts rows and columns from 1, the BIOS from 0: (1, 1) becomes DX 0, and (5, 40)
  // becomes row 4 in DH and column 39 in DL.
  EXPECT_EQ(records()[0].in.DX, 0x0000);
  EXPECT_EQ(records()[1].in.DX, 4 * 256 + 39);
  EXPECT_THAT(records()[2], Call(0x10, 0x0300));
  EXPECT_EQ(records()[2].in.BX, 0x0100);
}

TEST_F(DisplayTest, CursorShapeAlwaysGoesToTheBios) {
  start("a", "none");
  vorpex::SetScreenMode(14, 15, 0, 0);
  traceOn();
  vorpex::SetCursorShape(6, 7);
  ASSERT_EQ(records().size(), 1u);
  EXPECT_THAT(records()[0], Call(0x10, 0x0100));
  // CH holds the first scan line and CL the last.
  EXPECT_EQ(records()[0].in.CX, 0x0607);
}

TEST_F(DisplayTest, ReadTextCellLimitsTheCellAndReadsTheDisplayedPage) {
  start("a", "none");
  vorpex::SetScreenMode(23, 15, 1, 0);  // state page 1, page 0 shown
  gs().inRegs.AX = 0x0200;              // put 'Q' in colour 1Eh at the last cell of row 0
  gs().inRegs.BX = 0x0000;
  gs().inRegs.DX = 131;
  vorpex::Interrupt(0x10);
  gs().inRegs.AX = 0x0900 + 'Q';
  gs().inRegs.BX = 0x001E;
  gs().inRegs.CX = 1;
  vorpex::Interrupt(0x10);
  traceOn();
  int16_t attribute = 0;
  // Row 0 is raised to 1 and column 200 lowered to 132, which the BIOS counts as row 0, column
  // 131, where the 'Q' stands.
  EXPECT_EQ(vorpex::ReadTextCell(0, 200, attribute), 'Q');
  EXPECT_EQ(attribute, 0x1E);
  const auto moves = calls(0x10, 0x0200);
  ASSERT_EQ(moves.size(), 1u);
  EXPECT_EQ(moves[0].in.DX, 131);
  EXPECT_EQ(moves[0].in.BX & 0xFF00, 0x0000);
}

}  // namespace
}  // namespace display_test
