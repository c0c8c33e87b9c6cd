// The pixel road: bank arithmetic, the bank caches and their window moves, clamping, colours
// and the BIOS path with its pages.
#include <functional>
#include <limits>
#include <utility>

#include "graphics/display/pixels.h"
#include "graphics/display/screen_mode.h"
#include "graphics/display/text_cursor.h"
#include "host/string_terminal.h"
#include "machine/machine.h"
#include "machine/video/video_adapter.h"
#include "tests/display/display_fixture.h"

namespace display_test {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

class PixelRoadTest : public DisplayTest {
 protected:
  // Mode 14 (640 x 480 x 256) with direct access on the adapter given.
  void enterMode14(const std::string& adapter) {
    start(adapter, "none");
    vorpex::SetScreenMode(14, 15, 0, 0);
    ASSERT_NE(gs().directAccess, 0);
    traceOn();
  }
  std::vector<pc::InterruptRecord> windowMoves() { return calls(0x10, 0x4F05); }
  uint8_t vram(uint32_t address) { return machine().video().vramByte(address); }
};

TEST_F(PixelRoadTest, SixtyFourKilobyteBanksSplitBetweenPixels255And256OfRow102) {
  enterMode14("a");
  vorpex::SetPixel(255, 102, 5);  // address 640 * 102 + 255 = 65535: bank 0, last offset
  vorpex::SetPixel(256, 102, 6);  // address 65536: bank 1, offset 0
  EXPECT_THAT(windowMoves(), ElementsAre(WindowMove(0, 0), WindowMove(0, 1)));
  EXPECT_EQ(vram(65535), 5);
  EXPECT_EQ(vram(65536), 6);
  EXPECT_EQ(vorpex::ReadPixel(255, 102), 5);
}

TEST_F(PixelRoadTest, FourKilobyteGranularityCountsBanksInFourKilobyteSteps) {
  enterMode14("b");  // window A reads, window B writes, 4 KiB granularity
  EXPECT_EQ(gs().bankSize, 4096);
  vorpex::SetPixel(256, 102, 9);  // address 65536 = bank 16, offset 0
  EXPECT_THAT(windowMoves(), ElementsAre(WindowMove(1, 16)));
  EXPECT_EQ(vram(65536), 9);
  EXPECT_EQ(gs().writeBank, 16);
  EXPECT_EQ(gs().readBank, 0x7FFF);  // the read window was not moved
}

TEST_F(PixelRoadTest, OneSharedWindowFollowsTheLastAccessForBothCaches) {
  enterMode14("a");
  vorpex::ReadPixel(0, 310);    // 640 * 310 = 198400: bank 3
  vorpex::SetPixel(5, 311, 1);  // bank 3 again: the window is already there
  vorpex::ReadBankedPixel(6, 311);
  EXPECT_THAT(windowMoves(), ElementsAre(WindowMove(0, 3)));
  EXPECT_EQ(gs().writeBank, 3);
  EXPECT_EQ(gs().readBank, 3);
}

TEST_F(PixelRoadTest, SeparateReadAndWriteWindowsMoveOnlyOnTheFirstAccessOfEach) {
  enterMode14("b");
  for (int i = 0; i < 3; ++i) {
    vorpex::ReadPixel(0, 7);     // 4480: bank 1 of 4 KiB
    vorpex::SetPixel(0, 13, 4);  // 8320: bank 2
  }
  EXPECT_THAT(windowMoves(), ElementsAre(WindowMove(0, 1), WindowMove(1, 2)));
  EXPECT_EQ(vram(8320), 4);
}

TEST_F(PixelRoadTest, ATextCellReadMakesTheNextAccessesSelectTheirBanksAgain) {
  enterMode14("b");
  vorpex::SetPixel(1, 1, 2);
  vorpex::ReadPixel(1, 1);
  int16_t attribute = 0;
  vorpex::ReadTextCell(1, 1, attribute);
  machine().trace().clear();
  vorpex::SetPixel(1, 1, 2);
  vorpex::ReadPixel(1, 1);
  EXPECT_THAT(windowMoves(), ElementsAre(WindowMove(1, 0), WindowMove(0, 0)));
}

TEST_F(PixelRoadTest, PointsOutsideTheViewportAreDrawnOnItsNearestEdge) {
  enterMode14("a");
  gs().viewX1 = 100, gs().viewY1 = 100, gs().viewX2 = 200, gs().viewY2 = 200;
  struct Case {
    float x, y;        // relative to the viewport
    uint32_t address;  // where the pixel lands
  };
  const Case cases[] = {
      {-5, 10, 640 * 110 + 100},      // left of the viewport
      {150, 10, 640 * 110 + 200},     // right
      {3, -50, 640 * 100 + 103},      // above
      {3, 500, 640 * 200 + 103},      // below
      {2.5f, 3.5f, 640 * 104 + 102},  // halves round to even
  };
  for (const Case& c : cases) {
    vorpex::SetPixel(c.x, c.y, 7);
    EXPECT_EQ(vram(c.address), 7) << c.x << "," << c.y;
  }
  // Clamping is on only where clipOff equals zero: +0 and -0; 1 (border drawing), the smallest
  // denormal and NaN turn it off.
  const std::pair<float, bool> clipOffs[] = {{0.0f, true},
                                             {-0.0f, true},
                                             {1.0f, false},
                                             {std::numeric_limits<float>::denorm_min(), false},
                                             {std::numeric_limits<float>::quiet_NaN(), false}};
  uint8_t color = 8;
  for (const auto& [clipOff, clamps] : clipOffs) {
    gs().clipOff = clipOff;
    vorpex::SetPixel(-5, -5, ++color);
    EXPECT_EQ(vram(clamps ? 640 * 100 + 100 : 640 * 95 + 95), color) << clipOff;
  }
}

// A pixel lands in the memory of the machine bound when it is set, whichever machine took the
// pixels before.
TEST_F(PixelRoadTest, PixelsLandInTheMachineBoundWhenTheyAreSet) {
  enterMode14("a");
  vorpex::SetPixel(3, 0, 5);
  pc::StringTerminal otherTerminal;
  pc::HostServices host;
  host.terminal = &otherTerminal;
  host.environment.set("VORPEX_ADAPTER", "a");
  host.environment.set("VORPEX_MOUSE", "none");
  pc::Machine other(std::move(host));
  {
    const pc::MachineBinding binding(other);
    vorpex::SetScreenMode(14, 15, 0, 0);
    vorpex::SetPixel(4, 0, 6);
  }
  vorpex::SetPixel(5, 0, 7);
  EXPECT_EQ(other.video().vramByte(4), 6);
  EXPECT_EQ(other.video().vramByte(5), 0);
  EXPECT_EQ(vram(3), 5);
  EXPECT_EQ(vram(4), 0);
  EXPECT_EQ(vram(5), 7);
}

TEST_F(PixelRoadTest, NegativeColoursTakeTheDrawColourAndZeroStaysZero) {
  enterMode14("a");
  gs().drawColor = 12.5f;  // rounds to 12 where it is used
  vorpex::SetPixel(10, 0, -1);
  vorpex::SetPixel(11, 0, 0);
  vorpex::SetPixel(12, 0, 300);  // the low byte is stored
  EXPECT_EQ(vram(10), 12);
  EXPECT_EQ(vram(11), 0);
  EXPECT_EQ(vram(12), 300 - 256);
}

TEST_F(PixelRoadTest, BeforeAnyModeSetAPixelGoesThroughTheBiosWithPageAndColourZero) {
  traceOn();
  vorpex::SetPixel(0, 0, -1);
  ASSERT_EQ(records().size(), 1u);
  EXPECT_THAT(records()[0], Call(0x10, 0x0C00));
  EXPECT_EQ(records()[0].in.BX, 0);
}

TEST_F(PixelRoadTest, BiosAccessWritesThePageOfTheStateAndReadsTheDisplayedPage) {
  start("a", "none");
  vorpex::SetScreenMode(15, 3, 1, 0);  // 16 colours: BIOS access; draw on page 1, show page 0
  ASSERT_EQ(gs().directAccess, 0);
  traceOn();
  vorpex::SetPixel(20, 30, 3);
  vorpex::SetPixel(21, 30, 256 + 3);  // AL takes the colour's low byte; AH stays 0Ch
  vorpex::ReadPixel(20, 30);
  const auto writes = calls(0x10, 0x0C03);
  const auto reads = calls(0x10, 0x0D00);
  ASSERT_EQ(writes.size(), 2u);
  ASSERT_EQ(reads.size(), 1u);
  EXPECT_EQ(writes[0].in.BX, 0x0100);
  EXPECT_EQ(writes[0].in.CX, 20);
  EXPECT_EQ(writes[0].in.DX, 30);
  EXPECT_EQ(reads[0].in.BX & 0xFF00, 0x0000);
  EXPECT_THAT(calls(0x10, 0x4F05), IsEmpty());
}

// Reads page 0 and page 1 through ReadPixel with the page shown in between, twice, each time
// after setting BIOS mode `mode`; each read's colour and registers, in order.
std::vector<std::pair<int16_t, pc::RegisterSet>> ReadAcrossPageAndModeChanges(uint8_t mode) {
  vorpex::GraphicsState& g = vorpex::graphicsState;
  const auto bios = [&](uint16_t ax, uint16_t bx) {
    g.inRegs.AX = ax;
    g.inRegs.BX = bx;
    g.inRegs.CX = 20;
    g.inRegs.DX = 30;
    vorpex::Interrupt(0x10);
  };
  std::vector<std::pair<int16_t, pc::RegisterSet>> reads;
  const auto read = [&] {
    g.inRegs.BX = 0x0055;  // BL comes back as it went in
    g.inRegs.SI = static_cast<uint16_t>(reads.size());
    reads.emplace_back(vorpex::ReadPixel(20, 30), g.outRegs);
  };
  for (const int keep : {0, 0x80}) {  // the second time with bit 7: memory kept
    bios(static_cast<uint16_t>(mode | keep), 0);
    bios(0x0C07, 0x0000);  // colour 7 on page 0, 9 on page 1
    bios(0x0C09, 0x0100);
    read();
    read();
    bios(0x0501, 0);  // show page 1
    read();
    read();
  }
  return reads;
}

TEST_F(PixelRoadTest, ReadPixelLeavesOutUnchangedVideoStateQueriesOnlyWhereTheTraceIsOff) {
  start("a", "none");
  vorpex::SetScreenMode(15, 3, 1, 0);
  ASSERT_EQ(gs().directAccess, 0);
  const uint8_t mode = 0x12;  // 640 x 480 x 16, pages 0 and 1 in the card's memory
  const auto untraced = ReadAcrossPageAndModeChanges(mode);
  traceOn();
  const auto traced = ReadAcrossPageAndModeChanges(mode);
  ASSERT_EQ(untraced.size(), 8u);
  const int16_t shown[] = {7, 7, 9, 9, 7, 7, 9, 9};  // the mode set shows page 0 again
  for (size_t i = 0; i < untraced.size(); ++i) {
    EXPECT_EQ(untraced[i].first, shown[i]) << i;
    EXPECT_EQ(untraced[i].first, traced[i].first) << i;
    EXPECT_EQ(untraced[i].second, traced[i].second) << i;
  }
  EXPECT_EQ(calls(0x10, 0x0F00).size(), 8u);  // the traced run asks before every read
}

TEST_F(PixelRoadTest, ReadPixelInDirectAccessLeavesTheVideoStateAnswerInTheRegisters) {
  enterMode14("a");
  machine().trace().enable(false);
  vorpex::ReadPixel(0, 0);
  gs().inRegs.BX = 0x1234;
  gs().inRegs.DI = 0x4321;
  vorpex::ReadPixel(1, 0);
  const pc::RegisterSet untraced = gs().outRegs;
  traceOn();
  vorpex::ReadPixel(1, 0);
  EXPECT_EQ(untraced, gs().outRegs);
  EXPECT_EQ(untraced.BX, 0x0034);  // page 0 in BH, BL kept
  EXPECT_EQ(untraced.DI, 0x4321);
}

// Unseen queries that find the registers as the last one left them leave them so; a change of
// any register in between is answered as the traced call answers it.
TEST_F(PixelRoadTest, ReadPixelInDirectAccessAnswersAChangeOfAnyRegisterInBetween) {
  enterMode14("a");
  using Change = std::function<void(pc::RegisterSet & in, pc::RegisterSet & out)>;
  const Change changes[] = {
      [](auto&, auto&) {},
      [](auto& in, auto&) { in.AX = 0x1234; },
      [](auto& in, auto&) { in.BX = 0xABCD; },
      [](auto& in, auto&) { in.FLAGS = 0xFFFF; },
      [](auto& in, auto&) { in.DS = 0x2222; },
      [](auto& in, auto&) { in.ES = 0xFFFF; },
      [](auto&, auto& out) { out.AX = 0; },
      [](auto&, auto& out) { out.BX = 0x00FF; },
      [](auto&, auto& out) { out.SI = 7; },
      [](auto&, auto& out) { out.ES = 9; },
  };
  for (size_t i = 0; i < std::size(changes); ++i) {
    SCOPED_TRACE(i);
    machine().trace().enable(false);
    vorpex::ReadPixel(0, 0);
    vorpex::ReadPixel(1, 0);  // finds the registers as the first left them
    changes[i](gs().inRegs, gs().outRegs);
    const pc::RegisterSet in = gs().inRegs;
    const pc::RegisterSet out = gs().outRegs;
    vorpex::ReadPixel(2, 0);
    const pc::RegisterSet unseenIn = gs().inRegs;
    const pc::RegisterSet unseenOut = gs().outRegs;
    gs().inRegs = in;
    gs().outRegs = out;
    traceOn();
    vorpex::ReadPixel(2, 0);
    EXPECT_EQ(calls(0x10, 0x0F00).size(), 1u);
    EXPECT_EQ(unseenIn, gs().inRegs);
    EXPECT_EQ(unseenOut, gs().outRegs);
  }
}

TEST(PixelRoadArithmetic, RoundToInt32RoundsAsToInt32WithTheSameIndefinite) {
  const float cases[] = {0.0f,          0.5f,           1.5f,           -0.5f,
                         -1.5f,         2.4999998f,     16777215.0f,    2147483520.0f,
                         2147483648.0f, -2147483648.0f, -2147483904.0f, 1e30f,
                         -1e30f,        INFINITY,       -INFINITY,      NAN};
  for (const float v : cases) EXPECT_EQ(vorpex::pixel_road::RoundToInt32(v), pc::ToInt32(v)) << v;
}

// The bank of the pixel before, given as likely, must not change the answer, right or wrong,
// at bank edges, above the screen (negative addresses) and for banks smaller than the window.
TEST(PixelRoadArithmetic, ALikelyBankGivesTheSameLocationAsTheDivision) {
  vorpex::GraphicsState& g = vorpex::graphicsState;
  const vorpex::GraphicsState saved = g;
  g.maxX = 639;
  const struct {
    int32_t x, y;
  } points[] = {{0, 0}, {255, 102}, {256, 102}, {639, 479}, {0, -1}, {5, -200}, {-1, 0}};
  for (const int32_t size : {65536, 4096, 1000}) {
    g.bankSize = size;
    for (const auto& p : points) {
      const vorpex::pixel_road::BankedLocation want = vorpex::pixel_road::Locate(p.x, p.y);
      for (const int16_t likely : {int16_t{0}, int16_t{1}, want.bank, int16_t{0x7FFF}}) {
        const vorpex::pixel_road::BankedLocation got = vorpex::pixel_road::Locate(p.x, p.y, likely);
        EXPECT_EQ(got.bank, want.bank) << size << " " << p.x << "," << p.y << " " << likely;
        EXPECT_EQ(got.offset, want.offset) << size << " " << p.x << "," << p.y << " " << likely;
      }
    }
  }
  g = saved;
}

}  // namespace
}  // namespace display_test
