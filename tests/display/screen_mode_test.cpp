// SetScreenMode: the mode table, the override, the search with its BIOS retry, the fallback
// question, the common end.
#include "graphics/display/screen_mode.h"
#include "graphics/display/pixels.h"
#include "platform/core/program_stop.h"
#include "tests/display/display_fixture.h"

namespace display_test {
namespace {

using ::testing::Contains;
using ::testing::ElementsAre;
using ::testing::IsEmpty;
using ::testing::Not;

// Drives SetScreenMode along its routes to a mode and checks both the graphics state it leaves and
// the interrupts it raises. A MODEnn setting given to start() names the mode outright; otherwise
// the adapter's VESA modes are searched, a second time with BIOS rules if the windows found cannot
// write. When the search finds nothing, the user is asked for a mode number, and this constant is
// the exact question for 640 x 480 x 256. Tests turn the trace on just before the call they
// examine, so that earlier calls do not count.
constexpr char kQuestion640[] =
    "\n"
    "  Couldn't find VESA mode giving resolution 640 x 480 x 256.  What\n"
    "hexadecimal bios mode integer gives you this resolution?  (Press ENTER\n"
    "to stop.)\n";

class ScreenModeTest : public DisplayTest {
 protected:
  // Gives the BX of each 4F02h call in call order. Plain BIOS mode sets (AH 00h) do not appear, so
  // an empty list says only that no VESA mode was set.
  std::vector<uint16_t> vesaModeSets() {
    std::vector<uint16_t> modes;
    for (const auto& r : calls(0x10, 0x4F02)) modes.push_back(r.in.BX);
    return modes;
  }
};

TEST_F(ScreenModeTest, TheTableGivesExtentsColoursAndAccess) {
  struct Case {
    float mode, maxX, maxY;
    int16_t directAccess;
    float planes, bitsPerPixel;  // -1: the found VESA mode's, not the table's
  };
  // Extents are the highest coordinates, not sizes: 800 x 600 gives 799 and 599, and 132 x 25 text
  // gives 131 and 24.
  const Case cases[] = {
      {14, 639, 479, 1, 1, 8},  {15, 799, 599, 0, 4, 4},  {16, 799, 599, 1, 1, 8},
      {17, 1023, 767, 0, 4, 4}, {18, 1023, 767, 1, 1, 8}, {23, 131, 24, 0, -1, -1},
      {24, 131, 42, 0, -1, -1}, {25, 131, 49, 0, -1, -1},
  };
  for (const Case& c : cases) {
    // The last argument is terminal input. Should a search fail and ask its question, the empty
    // line stops the program by an exception, which fails the test.
    start("a", "none", {}, "\n");
    vorpex::SetScreenMode(c.mode, 1, 0, 0);
    EXPECT_EQ(gs().maxX, c.maxX) << c.mode;
    EXPECT_EQ(gs().maxY, c.maxY) << c.mode;
    EXPECT_EQ(gs().directAccess, c.directAccess) << c.mode;
    if (c.planes >= 0) {
      EXPECT_EQ(gs().planes, c.planes) << c.mode;
    }
    if (c.bitsPerPixel >= 0) {
      EXPECT_EQ(gs().bitsPerPixel, c.bitsPerPixel) << c.mode;
    }
    EXPECT_EQ(gs().viewX2, c.maxX);
    EXPECT_EQ(gs().viewFill, -1);
    EXPECT_EQ(gs().clipOff, 0);
  }
}

TEST_F(ScreenModeTest, ColourZeroStoresSevenAndNegativePagesStoreZero) {
  start("a", "none");
  // After the mode come the colour, the page to draw on and the page to show.
  vorpex::SetScreenMode(14, 0, -2, -1);
  EXPECT_EQ(gs().drawColor, 7);
  EXPECT_EQ(gs().page, 0);
  vorpex::SetScreenMode(14, 1, 0, 0);
  EXPECT_EQ(gs().drawColor, 1);
}

TEST_F(ScreenModeTest, AnOverrideWithAVesaNumberSetsItWithoutSearching) {
  // The value is read as hexadecimal, so "101" is mode 101h.
  start("a", "none", {{"MODE16", "101"}});
  traceOn();
  vorpex::SetScreenMode(16, 15, 0, 0);
  EXPECT_THAT(calls(0x10, 0x4F00), IsEmpty());
  EXPECT_THAT(vesaModeSets(), ElementsAre(0x101));
  EXPECT_EQ(gs().biosMode, 0);
  EXPECT_EQ(gs().directAccess, 1);
  EXPECT_EQ(gs().bankSize, 65536);
  // 7FFFh stands for no bank selected yet, so the first pixel access has to move the window.
  EXPECT_EQ(gs().writeBank, 0x7FFF);
}

TEST_F(ScreenModeTest, AnOverrideWithABiosNumberSetsTheBiosModeAndDrawsThroughTheBios) {
  // The leading blank is skipped. 13h is a plain BIOS number, so it goes out as AX 0013h and not
  // through 4F02h.
  start("a", "none", {{"MODE16", " 13"}});
  traceOn();
  vorpex::SetScreenMode(16, 15, 0, 0);
  EXPECT_THAT(records(), Contains(Call(0x10, 0x0013)));
  EXPECT_THAT(vesaModeSets(), IsEmpty());
  EXPECT_EQ(gs().biosMode, 1);
  EXPECT_EQ(gs().directAccess, 0);
}

// An override is followed as it is; one that cannot show a graphics library mode is told.
TEST_F(ScreenModeTest, AnOverrideThatCannotShowGraphicsGivesOneWarning) {
  struct Case {
    float mode;
    std::string value;
    std::string warning;  // empty: none
  };
  const Case cases[] = {
      {14, "3",
       "warning: MODE14 names mode 3h, a text mode; it is used as asked, and graphics "
       "will not show\n"},
      {14, "7",
       "warning: MODE14 names mode 7h, which the video card does not have; it is used "
       "as asked, and graphics will not show\n"},
      {16, "108",
       "warning: MODE16 names mode 108h, a text mode; it is used as asked, and "
       "graphics will not show\n"},
      {18, "1FF",
       "warning: MODE18 names mode 1FFh, which the video card does not have; it is "
       "used as asked, and graphics will not show\n"},
      {14, "13", ""},
      {14, "101", ""},
      {14, "8101", ""},  // 101h, video memory kept
      {23, "3", ""},     // a text library mode may well name a text mode
  };
  for (const Case& c : cases) {
    start("a", "none", {{"MODE" + std::to_string(static_cast<int>(c.mode)), c.value}});
    vorpex::SetScreenMode(c.mode, 15, 0, 0);
    // The whole error output is compared, so a repeated warning or any other text fails the case
    // too.
    EXPECT_EQ(terminal().err(), c.warning) << c.mode << " " << c.value;
  }
}

TEST_F(ScreenModeTest, AnOverrideThatDoesNotStartWithAHexDigitIsIgnored) {
  // The first character already rules the value out, and the 101 after it is not used: the search
  // runs and arrives at 103h, the 800 x 600 mode.
  start("a", "none", {{"MODE16", "x101"}});
  traceOn();
  vorpex::SetScreenMode(16, 15, 0, 0);
  EXPECT_THAT(records(), Contains(Call(0x10, 0x4F00)));
  EXPECT_THAT(vesaModeSets(), ElementsAre(0x103));
}

TEST_F(ScreenModeTest, AnOverrideModeWithoutUsableWindowsStaysSetWithBiosAccess) {
  start("f", "none", {{"MODE14", "101"}});  // window A only reads
  traceOn();
  vorpex::SetScreenMode(14, 15, 0, 0);
  // A named mode is set once and kept; only direct access is given up. A searched mode with the
  // same windows is undone and searched for again, as the next test shows.
  EXPECT_THAT(vesaModeSets(), ElementsAre(0x101));
  EXPECT_EQ(gs().directAccess, 0);
}

TEST_F(ScreenModeTest, WindowsThatCannotWriteSendTheSearchBackWithBiosRules) {
  start("f", "none");
  traceOn();
  vorpex::SetScreenMode(14, 15, 0, 0);
  // The first set is undone by setting the mode that was current (the text mode's number, as
  // 4F03h reports it), then the BIOS-access search finds the same mode again.
  const auto current = calls(0x10, 0x4F03);
  // front() below needs a 4F03h record, so the test ends here without one.
  ASSERT_FALSE(current.empty());
  EXPECT_THAT(vesaModeSets(), ElementsAre(0x101, current.front().out.BX, 0x101));
  EXPECT_EQ(gs().directAccess, 0);
  EXPECT_EQ(gs().biosMode, 0);
}

TEST_F(ScreenModeTest, SixteenColourModesNeverUseDirectAccess) {
  // The profile takes adapter "a" as its base and replaces its mode list. Only the BIOS rules
  // accept a 256-colour mode where 16 colours are asked for, which is why bitsPerPixel ends at 8
  // and not 4.
  start("base = a\nmodes = 103\n", "none");  // only a 256-colour mode at 800 x 600
  vorpex::SetScreenMode(15, 15, 0, 0);
  EXPECT_EQ(gs().directAccess, 0);
  EXPECT_EQ(gs().bitsPerPixel, 8);
  EXPECT_EQ(gs().biosMode, 0);
}

TEST_F(ScreenModeTest, ForceBiosRefusesDirectAccess) {
  start("a", "none");
  // Has to be set before the mode set, which reads it; mode 14 on this adapter gets direct access
  // otherwise.
  gs().forceBios = 1;
  vorpex::SetScreenMode(14, 15, 0, 0);
  EXPECT_EQ(gs().directAccess, 0);
  EXPECT_EQ(gs().biosMode, 0);
}

TEST_F(ScreenModeTest, TheSameModeTwiceSetsNothingAndKeepsTheBankState) {
  start("a", "none");
  vorpex::SetScreenMode(16, 15, 0, 0);
  vorpex::SetPixel(0, 599, 3);  // 800 * 599 = 479200: bank 7
  traceOn();
  vorpex::SetScreenMode(16, 15, 0, 0);
  EXPECT_THAT(vesaModeSets(), IsEmpty());
  // A second call that cleared the bank caches would leave 7FFFh here, although the window still
  // stands at bank 7.
  EXPECT_EQ(gs().writeBank, 7);
  EXPECT_EQ(gs().readBank, 7);
  EXPECT_EQ(gs().directAccess, 1);
}

TEST_F(ScreenModeTest, AModeAlreadyOnScreenAtStartGetsItsWindowsRead) {
  start("a", "none");
  // Sets 101h by a direct interrupt, without SetScreenMode. The search for mode 14 then ends on
  // the mode already shown: no set is needed, but the bank size and segments must still be read.
  gs().inRegs.AX = 0x4F02;  // left by whatever ran before the program
  gs().inRegs.BX = 0x101;
  vorpex::Interrupt(0x10);
  traceOn();
  vorpex::SetScreenMode(14, 15, 0, 0);
  EXPECT_THAT(vesaModeSets(), IsEmpty());
  EXPECT_EQ(gs().directAccess, 1);
  EXPECT_EQ(gs().bankSize, 65536);
  EXPECT_EQ(gs().writeSegment, 0xA000);
}

TEST_F(ScreenModeTest, TheCommonEndShowsThePageAndSetsUpTheMouseBelowMode23) {
  start("a", "standard");
  traceOn();
  vorpex::SetScreenMode(14, 15, 0, 1);
  EXPECT_THAT(records(), Contains(Call(0x10, 0x0501)));
  EXPECT_THAT(records(), Contains(Call(0x33, 0x0000)));
  // Mouse function 1Dh tells the driver in BX which page the pointer belongs on; it must match the
  // page shown.
  const auto pages = calls(0x33, 0x001D);
  ASSERT_EQ(pages.size(), 1u);
  EXPECT_EQ(pages[0].in.BX, 1);

  // Cleared so that mode 14's mouse calls do not count. Mode 23 must raise no interrupt 33h at
  // all, nor ask DOS for its version (AH 30h).
  machine().trace().clear();
  vorpex::SetScreenMode(23, 15, 0, 0);
  for (const auto& r : records()) EXPECT_NE(r.number, 0x33);
  EXPECT_THAT(records(), Not(Contains(Call(0x21, 0x3000))));
}

TEST_F(ScreenModeTest, ModeZeroReturnsToTextAndChangesOnlyExtentsViewportAndCursor) {
  start("a", "none");
  vorpex::SetScreenMode(14, 15, 0, 0);
  traceOn();
  vorpex::SetScreenMode(0, 7, 0, 0);
  // Matches the complete trace: one call for text mode 3, with no page selection or mouse setup
  // after it.
  EXPECT_THAT(records(), ElementsAre(Call(0x10, 0x0003)));
  // The extents become 799 and 599, not the 639 and 479 that mode 14 had stored.
  EXPECT_EQ(gs().maxX, 799);
  EXPECT_EQ(gs().maxY, 599);
  EXPECT_EQ(gs().directAccess, 1);
}

TEST_F(ScreenModeTest, TheFallbackAnswer100SetsThatVesaModeWithAssumedWindows) {
  start("e", "none", {}, "100\n");  // no VESA BIOS: the search finds nothing
  traceOn();
  vorpex::SetScreenMode(16, 15, 0, 0);
  EXPECT_THAT(vesaModeSets(), ElementsAre(0x100));
  EXPECT_EQ(gs().biosMode, 0);
  EXPECT_EQ(gs().directAccess, 1);
  // With no VESA BIOS to describe the windows, fixed values are assumed: window 0 for both reading
  // and writing, 64 KiB banks and segment A000h.
  EXPECT_EQ(gs().writeWindow, 0);
  EXPECT_EQ(gs().readWindow, 0);
  EXPECT_EQ(gs().bankSize, 65536);
  EXPECT_EQ(gs().writeSegment, 0xA000);
  EXPECT_EQ(gs().readSegment, 0xA000);
  EXPECT_EQ(gs().writeBank, 0x7FFF);
}

TEST_F(ScreenModeTest, TheFallbackAnswer12SetsThatBiosModeWithBiosAccess) {
  // Blanks around the answer are ignored, and the digits are hexadecimal: 12 becomes AX 0012h.
  start("e", "none", {}, "  12  \n");
  traceOn();
  vorpex::SetScreenMode(14, 15, 0, 0);
  EXPECT_EQ(terminal().out(), std::string(kQuestion640) + "  12  \n");  // the typed answer echoed
  EXPECT_THAT(records(), Contains(Call(0x10, 0x0012)));
  EXPECT_EQ(gs().biosMode, 1);
  EXPECT_EQ(gs().directAccess, 0);
}

TEST_F(ScreenModeTest, AnEmptyFallbackAnswerStopsTheProgramInTextMode3) {
  start("e", "none", {}, "   \n");
  traceOn();
  try {
    vorpex::SetScreenMode(14, 15, 0, 0);
    // Reached only if SetScreenMode returns; without this line such a return would skip the check
    // of the exit status unnoticed.
    ADD_FAILURE() << "the empty answer did not stop the program";
  } catch (const pc::ProgramStop& stop) {
    EXPECT_NE(stop.exitStatus(), 0);
  }
  EXPECT_EQ(terminal().out(),
            std::string(kQuestion640) + "   \n");  // only the answer's echo follows
  // Collects both kinds of mode set, AH 00h and AX 4F02h. The single 0003h shows that text mode
  // was set and no graphics mode was tried.
  std::vector<uint16_t> modeSets;
  for (const auto& r : records())
    if (r.number == 0x10 && (r.in.AX >> 8 == 0x00 || r.in.AX == 0x4F02))
      modeSets.push_back(r.in.AX);
  EXPECT_THAT(modeSets, ElementsAre(0x0003));
}

}  // namespace
}  // namespace display_test
