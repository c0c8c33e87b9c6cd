// FindVesaMode over adapter profiles that each show one situation of the mode list.
#include "graphics/display/screen_mode.h"
#include "tests/display/display_fixture.h"

namespace display_test {
namespace {

// Runs FindVesaMode on adapter profiles and checks the mode number it returns together with the
// state fields it fills. Each DiscoveryCase presets directAccess, because that flag decides which
// modes are acceptable, and then names the expected result, with -1 for nothing found. Two further
// tests cover the limit on candidates and the placing of the mode information buffer.
struct DiscoveryCase {
  const char* what;
  const char* adapter;  // profile name or profile file text
  int16_t directAccess;
  float width, height, colors;
  float mode;  // expected result
  float biosMode, bitsPerPixel, planes;
};

// GoogleTest finds this overload by the argument's namespace and uses it to name a case in its
// messages; without it the struct would be printed as raw bytes.
void PrintTo(const DiscoveryCase& c, std::ostream* os) {
  *os << c.what;
}

class VesaDiscoveryTest : public DisplayTest,
                          public ::testing::WithParamInterface<DiscoveryCase> {};

// bitsPerPixel and planes keep their start value 0 when nothing is found.
const DiscoveryCase kCases[] = {
    {"256 colours at 640 x 480, direct", "a", 1, 640, 480, 256, 0x101, 0, 8, 1},
    {"mode list inside the info block", "d", 1, 800, 600, 256, 0x103, 0, 8, 1},
    {"32768 colours listed first never match 256", "base = a\nmodes = 113 103\n", 1, 800, 600, 256,
     0x103, 0, 8, 1},
    {"256 listed first", "base = a\nmodes = 103 113\n", 0, 800, 600, 256, 0x103, 0, 8, 1},
    {"BIOS access settles for 256 colours", "base = a\nmodes = 103\n", 0, 800, 600, 16, 0x103, 0, 8,
     1},
    {"direct access does not settle", "base = a\nmodes = 103\n", 1, 800, 600, 16, -1, 0, 0, 0},
    {"16 bits count as 512 colours with BIOS access", "base = a\nmodes = 114\n", 0, 800, 600, 256,
     0x114, 0, 9, 1},
    {"16 bits match nothing with direct access", "base = a\nmodes = 114\n", 1, 800, 600, 256, -1, 0,
     0, 0},
    {"a mode too big for video memory is unsupported for direct access",
     "base = a\nvram_kb = 512\nmodes = 105\n", 1, 1024, 768, 256, -1, 1, 0, 0},
    {"the BIOS still offers it", "base = a\nvram_kb = 512\nmodes = 105\n", 0, 1024, 768, 256, 0x105,
     0, 8, 1},
    {"16 colours planar", "a", 0, 800, 600, 16, 0x102, 0, 4, 4},
    {"VBE 1.1 text mode resolution in pixels", "c", 0, 132, 25, 16, 0x109, 0, 4, 0},
    {"VBE 1.1 mode 13h reported as 320 x 400", "c", 0, 320, 200, 256, 0x13, 0, 8, 1},
    {"BIOS access never takes a mode without BIOS output",
     "base = a\nmodes = 103 113\nno_bios_output = 103\n", 0, 800, 600, 256, 0x113, 0, 9, 1},
    {"direct access does not need BIOS output", "base = a\nmodes = 103\nno_bios_output = 103\n", 1,
     800, 600, 256, 0x103, 0, 8, 1},
    {"no VESA BIOS", "e", 1, 640, 480, 256, -1, 1, 0, 0},
    {"no mode of the resolution", "a", 1, 700, 500, 256, -1, 1, 0, 0},
};

TEST_P(VesaDiscoveryTest, FindsTheModeTheRulesGive) {
  const DiscoveryCase& c = GetParam();
  start(c.adapter);
  gs().directAccess = c.directAccess;
  // No case expects 0, so a search that left its result unwritten would fail.
  float mode = 0;
  vorpex::FindVesaMode(mode, c.width, c.height, c.colors);
  EXPECT_EQ(mode, c.mode);
  // In the table, a failed search leaves 0 here if modes of the right resolution existed but their
  // colours did not match, and 1 if there was no such mode or only an unsupported one.
  EXPECT_EQ(gs().biosMode, c.biosMode);
  EXPECT_EQ(gs().bitsPerPixel, c.bitsPerPixel);
  // Planes are compared only for a mode that was found and whose case names a count; the text mode
  // 109h gives 0 and is passed over.
  if (c.mode > 0 && c.planes > 0) {
    EXPECT_EQ(gs().planes, c.planes);
  }
}

INSTANTIATE_TEST_SUITE_P(Profiles, VesaDiscoveryTest, ::testing::ValuesIn(kCases));

// Only modes of the asked resolution count as candidates; after the 256th the list is not read.
TEST_F(DisplayTest, TheSearchStopsAfterTheTwoHundredFiftySixthCandidate) {
  // With 255 repeats, 103h is the 256th candidate and is still found; with 256 it is the 257th and
  // is not reached. If the leading 101h counted as well, the first run would fail.
  for (const auto& [repeats, want] : {std::pair{255, 0x103}, std::pair{256, -1}}) {
    std::string list = "101";                          // another resolution: not a candidate
    for (int i = 0; i < repeats; ++i) list += " 113";  // 800 x 600 in 32768 colours
    start("base = a\nmodes = " + list + " 103\n");
    gs().directAccess = 1;
    float mode = 0;
    vorpex::FindVesaMode(mode, 800, 600, 256);
    EXPECT_EQ(mode, want) << repeats << " candidates before the 256-colour mode";
  }
}

TEST_F(DisplayTest, AModeListInsideTheInfoBlockGetsModeInformationInAnotherBuffer) {
  start("d");
  traceOn();
  float mode = 0;
  vorpex::FindVesaMode(mode, 640, 480, 256);
  const auto info = calls(0x10, 0x4F00);
  const auto modes = calls(0x10, 0x4F01);
  ASSERT_EQ(info.size(), 1u);
  ASSERT_FALSE(modes.empty());
  const uint32_t infoStart = pc::Linear(info[0].in.ES, info[0].in.DI);
  // The info block holds the far pointer to the mode list, its offset at byte 14 and its segment
  // at byte 16.
  const uint32_t listAt = pc::Linear(machine().memory().read16(infoStart + 16),
                                     machine().memory().read16(infoStart + 14));
  ASSERT_GE(listAt, infoStart);
  ASSERT_LT(listAt, infoStart + 512);  // the profile's situation
  for (const auto& m : modes) {
    const uint32_t blockStart = pc::Linear(m.in.ES, m.in.DI);
    // The 256 bytes of mode information must end before the 512-byte info block or start after it.
    // An overlap could overwrite the mode list while the search is still reading it.
    EXPECT_TRUE(blockStart + 256 <= infoStart || blockStart >= infoStart + 512);
  }
}

}  // namespace
}  // namespace display_test
