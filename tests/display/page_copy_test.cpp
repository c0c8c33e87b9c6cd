// CopyPage through the BIOS, pixel by pixel or cell by cell.
#include "graphics/display/page_copy.h"
#include "graphics/display/interrupts.h"
#include "graphics/display/screen_mode.h"
#include "machine/video/video_adapter.h"
#include "tests/display/display_fixture.h"

namespace display_test {
namespace {

// Drawing on page 0 goes through int 10h; CopyPage then copies that page to page 1 or onto itself,
// and the result is read back. The helper loads AX to DX into the shared inRegs, so an answer in
// outRegs must be used before the next call. The mode is set first, since it decides whether
// pixels or text cells are copied.
class PageCopyTest : public DisplayTest {
 protected:
  void bios(uint16_t ax, uint16_t bx, uint16_t cx, uint16_t dx) {
    gs().inRegs.AX = ax;
    gs().inRegs.BX = bx;
    gs().inRegs.CX = cx;
    gs().inRegs.DX = dx;
    vorpex::Interrupt(0x10);
  }
};

TEST_F(PageCopyTest, AGraphicsCopyTakesEveryPixelEdgesIncluded) {
  start("a", "none");
  vorpex::SetScreenMode(15, 15, 0, 0);  // 800 x 600 x 16 through the BIOS
  ASSERT_GE(machine().video().pages(), 2);
  const std::tuple<uint16_t, uint16_t, uint8_t> pixels[] = {
      {0, 0, 1}, {799, 0, 2}, {0, 599, 3}, {799, 599, 4}, {400, 300, 15}};
  for (const auto& [x, y, colour] : pixels) bios(0x0C00 + colour, 0x0000, x, y);
  vorpex::CopyPage(0, 1);
  for (const auto& [x, y, colour] : pixels) EXPECT_EQ(machine().video().readPixel(1, x, y), colour);
  EXPECT_EQ(machine().video().readPixel(1, 1, 1), 0);
}

TEST_F(PageCopyTest, ATextCopyTakesEveryCellWithItsAttribute) {
  start("a", "none");
  vorpex::SetScreenMode(23, 15, 0, 0);  // 132 x 25
  ASSERT_GE(machine().video().pages(), 2);
  for (uint8_t row = 0; row < 25; ++row) {
    // Columns 0, 7, ... 126 get a character; the cells between keep what the mode set left and are
    // compared as well.
    for (uint8_t column = 0; column < 132; column += 7) {
      bios(0x0200, 0x0000, 0, pc::Word(row, column));
      // Service 09h takes the character in AL and the attribute in BL. The remainder by 128 keeps
      // BH, the page, at 0.
      bios(0x0900 + 'A' + (row + column) % 26, (row + column) % 128, 1, 0);
    }
  }
  vorpex::CopyPage(0, 1);
  for (uint8_t row = 0; row < 25; ++row) {
    for (uint8_t column = 0; column < 132; ++column) {
      bios(0x0200, 0x0000, 0, pc::Word(row, column));
      bios(0x0800, 0x0000, 0, 0);
      // Saved now, because the calls for page 1 overwrite outRegs.
      const uint16_t source = gs().outRegs.AX;
      bios(0x0200, 0x0100, 0, pc::Word(row, column));
      bios(0x0800, 0x0100, 0, 0);
      ASSERT_EQ(gs().outRegs.AX, source) << int(row) << "," << int(column);
    }
  }
  // Reading a cell does not move the cursor, so page 1's still stands where the loop last put it.
  bios(0x0300, 0x0100, 0, 0);
  EXPECT_EQ(gs().outRegs.DX, pc::Word(24, 131));
}

TEST_F(PageCopyTest, CopyingAPageOntoItselfChangesNothing) {
  start("a", "none");
  vorpex::SetScreenMode(15, 15, 0, 0);
  bios(0x0C05, 0x0000, 10, 10);
  vorpex::CopyPage(0, 0);
  EXPECT_EQ(machine().video().readPixel(0, 10, 10), 5);
  EXPECT_EQ(machine().video().readPixel(0, 11, 10), 0);
}

}  // namespace
}  // namespace display_test
