// ClearScreen and SetDrawColor.
#include "graphics/display/clear.h"
#include "graphics/display/palette.h"
#include "graphics/display/pixels.h"
#include "graphics/display/screen_mode.h"
#include "graphics/draw/viewport.h"
#include "graphics/mouse/mouse_setup.h"
#include "machine/video/video_adapter.h"
#include "platform/core/memory_map.h"
#include "tests/display/display_fixture.h"

namespace display_test {
namespace {

using ::testing::Contains;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

// Drawing and clearing are checked from three sides: the BIOS calls in the machine's trace, the
// library's state in gs() and the bytes of video memory. Tests that draw call enterMode14 first;
// it turns tracing on after the mode set, and a test that draws before the clear it studies
// empties the trace again. In this mode pixel (x, y) is byte 640 * y + x.
class ClearTest : public DisplayTest {
 protected:
  void enterMode14(const std::string& mouse = "none") {
    start("a", mouse);
    vorpex::SetScreenMode(14, 15, 0, 0);
    traceOn();
  }
  uint8_t vram(uint32_t address) { return machine().video().vramByte(address); }
};

TEST_F(ClearTest, AViewportClearWithoutAViewportClearsTheWholeScreen) {
  enterMode14();
  vorpex::SetPixel(5, 5, 9);
  machine().trace().clear();
  vorpex::ClearScreen(1);
  EXPECT_THAT(calls(0x10, 0x4F02), ElementsAre(Call(0x10, 0x4F02)));
  // Bit 15 of BX is clear in 101h, which asks the VESA mode set to wipe video memory too.
  EXPECT_EQ(calls(0x10, 0x4F02)[0].in.BX, 0x101);
  EXPECT_EQ(vram(640 * 5 + 5), 0);
}

TEST_F(ClearTest, AWholeClearRemovesTheViewportAndPutsTheCursorHome) {
  enterMode14();
  vorpex::SetViewport(10, 10, 100, 100, 3, 0);
  gs().cursorRow = 5;
  vorpex::ClearScreen(0);
  EXPECT_EQ(gs().viewX1, 0);
  EXPECT_EQ(gs().viewY1, 0);
  EXPECT_EQ(gs().viewX2, 639);
  EXPECT_EQ(gs().viewY2, 479);
  EXPECT_EQ(gs().viewFill, -1);
  EXPECT_EQ(gs().cursorRow, 1);
  // SetViewport had filled this pixel with 3, so 0 shows that the fill is gone as well.
  EXPECT_EQ(vram(640 * 50 + 50), 0);
}

TEST_F(ClearTest, AViewportClearFillsTheViewportAgainWithoutAModeSet) {
  enterMode14();
  vorpex::SetViewport(10, 10, 100, 100, 3, 0);
  // Relative to the corner (10, 10) this is screen pixel (15, 15), checked below as byte 640 * 15
  // + 15.
  vorpex::SetPixel(5, 5, 9);      // inside, relative
  vorpex::SetPixel(-10, -10, 9);  // clamped onto the corner (10, 10)
  // AH = 0Ch writes a pixel in colour AL = 9 at absolute CX, DX. The BIOS doesn't know the
  // viewport, so this pixel lands outside it and must survive the clear.
  gs().inRegs.AX = 0x0C09;        // and one outside through the BIOS
  gs().inRegs.BX = 0;
  gs().inRegs.CX = 200;
  gs().inRegs.DX = 200;
  vorpex::Interrupt(0x10);
  machine().trace().clear();
  vorpex::ClearScreen(1);
  EXPECT_THAT(calls(0x10, 0x4F02), IsEmpty());
  EXPECT_EQ(vram(640 * 15 + 15), 3);
  EXPECT_EQ(vram(640 * 10 + 10), 3);
  EXPECT_EQ(vram(640 * 200 + 200), 9);
  EXPECT_EQ(gs().viewFill, 3);
}

TEST_F(ClearTest, AWholeClearKeepsThePaletteAndTheVideoControlByte) {
  enterMode14();
  const uint8_t before = machine().memory().read8(pc::kBiosDataSegment, pc::kBdaVideoControl);
  // Red, green and blue are packed from the low byte up. A mode set loads default colours unless a
  // bit in the BIOS's video control byte forbids it, so the test checks both the colour and that
  // byte.
  vorpex::SetPaletteEntry(4, 10 + 20 * 256 + 30 * 65536);
  vorpex::ClearScreen(0);
  const auto dac = machine().video().dacRegister(4);
  EXPECT_EQ(dac.red, 10);
  EXPECT_EQ(dac.green, 20);
  EXPECT_EQ(dac.blue, 30);
  EXPECT_EQ(machine().memory().read8(pc::kBiosDataSegment, pc::kBdaVideoControl), before);
}

// Both pixels are byte 641, in bank 0. The bank remembered from before the clear must not be
// relied on after it, or the window move would be skipped.
TEST_F(ClearTest, TheFirstPixelAfterAWholeClearMovesTheWindowEvenToTheSameBank) {
  enterMode14();
  vorpex::SetPixel(1, 1, 1);
  vorpex::ClearScreen(0);
  machine().trace().clear();
  vorpex::SetPixel(1, 1, 1);
  EXPECT_THAT(calls(0x10, 0x4F05), ElementsAre(WindowMove(0, 0)));
}

TEST_F(ClearTest, WithoutADriverTheClearMakesNoMouseCallAfterTheReset) {
  enterMode14("none");
  vorpex::ClearScreen(0);
  std::vector<uint16_t> mouseCalls;
  for (const auto& r : records())
    if (r.number == 0x33) mouseCalls.push_back(r.in.AX);
  // Function 0 is the reset that also asks whether a driver is there; with none, no other call may
  // follow.
  EXPECT_THAT(mouseCalls, ElementsAre(0x0000));
}

TEST_F(ClearTest, WithADriverTheClearKeepsTheMouseRange) {
  enterMode14("graphics 1 1 639 479\n");
  vorpex::MouseSetRange(100, 50, 300, 200);
  vorpex::ClearScreen(0);
  EXPECT_EQ(gs().mouseRangeX1, 100);
  EXPECT_EQ(gs().mouseRangeX2, 300);
  EXPECT_EQ(gs().mouseRangeY1, 50);
  EXPECT_EQ(gs().mouseRangeY2, 200);
  const auto across = calls(0x33, 0x0007);
  // The last 0007h call decides the range the driver is left with: CX is the lowest column, DX the
  // highest.
  ASSERT_FALSE(across.empty());
  EXPECT_EQ(across.back().in.CX, 100);
  EXPECT_EQ(across.back().in.DX, 300);
}

TEST_F(ClearTest, SetDrawColorStoresSevenForNegativeColoursOnly) {
  // Zero is the boundary and stays 0, and 12.5 shows that fractions are stored unrounded.
  const std::pair<float, float> cases[] = {{-3, 7}, {0, 0}, {12.5f, 12.5f}, {200, 200}};
  for (const auto& [color, stored] : cases) {
    vorpex::SetDrawColor(color);
    EXPECT_EQ(gs().drawColor, stored) << color;
  }
}

}  // namespace
}  // namespace display_test
