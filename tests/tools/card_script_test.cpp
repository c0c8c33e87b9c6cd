// Cards described by the user, asked by hand: .int and .poke against a dumped card and against
// profiles with OEM modes, blocks read back with .memory, pictures with .screenshot.
#include <gtest/gtest.h>

#include <array>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "tests/support/card_dump_fixture.h"
#include "tests/support/png_image.h"
#include "tests/support/scratch_directory.h"
#include "tests/tools/script_text.h"

namespace {

using testing_support::Rgb;

struct Outcome {
  int status;
  std::vector<std::string> lines;
  std::string err;
};

// The script's outcome with its output in lines.
Outcome RunScriptText(const std::string& script) {
  const testing_support::ScriptOutcome r = testing_support::RunScriptText(script);
  Outcome o{r.status, {}, r.err};
  std::istringstream out(r.out);
  for (std::string line; std::getline(out, line);) o.lines.push_back(line);
  return o;
}

// The bytes of .memory lines from `first` on, `count` of them.
std::vector<uint8_t> MemoryBytes(const std::vector<std::string>& lines, size_t first,
                                 size_t count) {
  std::vector<uint8_t> bytes;
  // Whole lines are taken, so the result is exactly `count` long only when `count` is a multiple
  // of 16, as 512 and 256 are. If the output ends early the result is shorter, and the comparison
  // with the dump fails.
  for (size_t i = first; i < lines.size() && bytes.size() < count; ++i) {
    std::istringstream words(lines[i]);
    for (std::string w; words >> w;)
      bytes.push_back(static_cast<uint8_t>(std::stoul(w, nullptr, 16)));
  }
  return bytes;
}

// A register's value in the "out" part of a .int line.
uint16_t Out(const std::string& line, const std::string& reg) {
  // The same register names stand in the "in" part, so the search for the register starts at " out
  // ". The value begins after the space, the name and the equals sign: for AX that is 4 characters
  // past the match.
  const auto out = line.find(" out ");
  const auto at = line.find(" " + reg + "=", out);
  return static_cast<uint16_t>(std::stoul(line.substr(at + reg.size() + 2, 4), nullptr, 16));
}

// The dumped block with its far pointers as the card gave them.
template <size_t N>
std::vector<uint8_t> PointersAside(const std::array<uint8_t, N>& dumped,
                                   const std::vector<uint8_t>& got, bool (*pointer)(uint16_t)) {
  std::vector<uint8_t> expected(dumped.begin(), dumped.end());
  // Copying the received bytes at pointer offsets makes them equal by construction, so only the
  // other bytes are compared. If `got` is too short, `expected` keeps its N bytes and the sizes
  // differ.
  for (uint16_t i = 0; i < N && i < got.size(); ++i)
    if (pointer(i)) expected[i] = got[i];
  return expected;
}

std::string Hex4(uint16_t v) {
  char text[6];
  std::snprintf(text, sizeof text, "%04X", v);
  return text;
}

class CardScriptTest : public ::testing::Test {
 protected:
  // The stream is a temporary, closed at the end of its statement, so the text is on disk before a
  // script opens the returned path.
  std::string write(const std::string& name, const std::string& text) {
    const auto path = directory_ / name;
    std::ofstream(path) << text;
    return path.string();
  }
  std::filesystem::path directory_ = testing_support::FreshScratchDirectoryForCurrentTest();
};

TEST_F(CardScriptTest, ADumpedCardGivesBackItsBlocksByteForByte) {
  const auto& dump = testing_support::OemCardDump();
  // VBE2 at the start of the buffer asks function 4F00 for the 512-byte block, so the .poke must
  // come before the .int.
  std::string script = ".adapter " + write("card.dump", dump.text()) + "\n" +
                       ".poke 0x2000 0 \"VBE2\"\n"
                       ".int 10 AX=4F00 ES=2000 DI=0000\n"
                       ".memory 0x2000 0 512\n";
  // Each mode block goes to offset 200h, just behind the 512 bytes of the controller block. The
  // next mode overwrites it, so it is printed at once.
  for (const auto& m : dump.modes)
    script +=
        ".int 10 AX=4F01 CX=" + Hex4(m.number) + " ES=2000 DI=0200\n.memory 0x2000 0x200 256\n";
  const Outcome o = RunScriptText(script);
  ASSERT_EQ(o.status, 0) << o.err;
  // One .int line and 512 / 16 = 32 memory lines for the controller, then one .int line and 256 /
  // 16 = 16 memory lines for each mode.
  ASSERT_EQ(o.lines.size(), 1 + 32 + dump.modes.size() * (1 + 16));
  EXPECT_EQ(o.lines[0].substr(0, 42), "int 10 in AX=4F00 BX=0000 CX=0000 DX=0000 ");
  // AL = 4Fh says the function is supported, AH = 0 that it succeeded.
  EXPECT_EQ(Out(o.lines[0], "AX"), 0x004F);
  const std::vector<uint8_t> info = MemoryBytes(o.lines, 1, 512);
  EXPECT_EQ(info, PointersAside(dump.info, info, testing_support::InInfoPointer));
  size_t line = 33;
  for (const auto& m : dump.modes) {
    SCOPED_TRACE(Hex4(m.number));
    EXPECT_EQ(Out(o.lines[line], "AX"), 0x004F);
    const std::vector<uint8_t> block = MemoryBytes(o.lines, line + 1, 256);
    EXPECT_EQ(block, PointersAside(m.block, block, testing_support::InModePointer));
    line += 17;
  }
}

TEST_F(CardScriptTest, IntPrintsTheRegistersOutAndRefusesWhatItCannotRaise) {
  // Function 0Fh reports the video mode: AX=5003 is 50h = 80 columns in AH and mode 3 in AL. BH
  // takes the page, 0, while BL keeps the FF it came with.
  const Outcome o = RunScriptText(".int 10 AX=0F00 BX=00FF\n");
  ASSERT_EQ(o.status, 0) << o.err;
  ASSERT_EQ(o.lines.size(), 1u);
  EXPECT_EQ(o.lines[0],
            "int 10 in AX=0F00 BX=00FF CX=0000 DX=0000 BP=0000 SI=0000 DI=0000 FLAGS=0000 DS=0000 "
            "ES=0000 out AX=5003 BX=00FF CX=0000 DX=0000 BP=0000 SI=0000 DI=0000 FLAGS=0000 "
            "DS=0000 ES=0000");
  for (const auto& [line, message] : std::vector<std::pair<std::string, std::string>>{
           {".int", "wrong number of arguments"},
           {".int 100", "the interrupt number must be hexadecimal"},
           {".int 10 AX=1G", "AX must be hexadecimal"},
           {".int 10 AX=10000", "AX must be hexadecimal from 0 to FFFF"},
           {".int 10 IP=0", ".int takes REG=VALUE"},
           {".int 10 AX=1 AX=2", "AX is given twice"},
           {".poke 0x2000 0", "wrong number of arguments"},
           {".poke 0x2000 0 256", "a byte must be a whole number from 0 to 255"},
       }) {
    const Outcome bad = RunScriptText(line + "\n");
    EXPECT_EQ(bad.status, 2) << line;
    EXPECT_NE(bad.err.find("line 1: " + message), std::string::npos) << bad.err;
  }
}

// Addresses are hexadecimal and other numbers decimal, with 0x taken everywhere.
TEST_F(CardScriptTest, DirectiveNumbersReadAddressesInHexadecimalAndCountsInDecimal) {
  // The segment 2000 and offset 10 are hexadecimal without a prefix, while the byte 68 is decimal,
  // 44h. Both .memory lines therefore read the same four bytes at 2000:0010, once with 0x on the
  // address and once with 0x on the count.
  const Outcome o = RunScriptText(
      ".poke 2000 10 \"VB\" 0x43 68\n.memory 0x2000 0x10 4\n.memory 2000 10 0x4\n"
      ".int 0x10 AX=0x0F00\n");
  ASSERT_EQ(o.status, 0) << o.err;
  ASSERT_EQ(o.lines.size(), 3u);
  EXPECT_EQ(o.lines[0], "56 42 43 44");
  EXPECT_EQ(o.lines[1], "56 42 43 44");
  EXPECT_EQ(o.lines[2].rfind("int 10 in AX=0F00", 0), 0u) << o.lines[2];
  // 10000 is refused because it is read as 10000h, one past FFFF, and 1A because a count without
  // 0x is decimal.
  for (const auto& [line, message] : std::vector<std::pair<std::string, std::string>>{
           {".poke 2000 10000 0", "OFF must be hexadecimal from 0 to FFFF, not 10000"},
           {".memory \"2000\" 0 1", "SEG must be hexadecimal"},
           {".memory 2000 0 1A", "COUNT must be a whole number"},
       }) {
    const Outcome bad = RunScriptText(line + "\n");
    EXPECT_EQ(bad.status, 2) << line;
    EXPECT_NE(bad.err.find("line 1: " + message), std::string::npos) << bad.err;
  }
}

// A 320 x 240 OEM mode in 256 colours and a 32-bit mode, set, drawn through the BIOS and the
// window, and shown in their colours.
TEST_F(CardScriptTest, ProfileModesAreSetDrawnAndShownAsTheirModelSays) {
  const std::string profile = write("oem.profile",
                                    "mode 150 model = packed256\n"
                                    "mode 150 resolution = 320x240\n"
                                    "mode 150 cell = 8x8\n"
                                    "mode 1A0 model = direct32   # a mode the table lacks\n"
                                    "mode 1A0 resolution = 640x480\n");
  const std::string packed = (directory_ / "packed.png").string();
  const std::string direct = (directory_ / "direct.png").string();
  // The window is never moved, so A000:0000 stays at the first pixel. At 4 bytes a pixel, (3, 0)
  // lies at 3 * 4 = Ch, and (1, 2) at 2 * 2560 + 4 = 5124 = 1404h. The bytes run blue, green, red,
  // reserved, so 00 80 FF 00 is red 255, green 128, blue 0. The first .screenshot has to come
  // before the second mode is set.
  const Outcome o =
      RunScriptText(".adapter " + profile + "\n" +
                    ".int 10 AX=4F02 BX=0150\n"
                    ".int 10 AX=0C04 CX=013F DX=00EF\n"  // red at the last pixel
                    ".int 10 AX=0D00 CX=013F DX=00EF\n"
                    ".screenshot " +
                    packed + "\n" +
                    ".int 10 AX=4F02 BX=01A0\n"
                    ".int 10 AX=0CFF CX=0001 DX=0002\n"       // 255 in the lowest byte: blue
                    ".poke 0xA000 0xC 0x00 0x80 0xFF 0x00\n"  // pixel (3, 0): orange
                    ".memory 0xA000 0x1404 8\n"               // pixel (1, 2) of 2560-byte lines
                    ".int 10 AX=4F01 CX=01A0 ES=2000 DI=0000\n"
                    ".memory 0x2000 0x19 1\n"
                    ".memory 0x2000 0x1F 8\n"
                    ".screenshot " +
                    direct + "\n");
  ASSERT_EQ(o.status, 0) << o.err;
  ASSERT_EQ(o.lines.size(), 9u);
  EXPECT_EQ(Out(o.lines[0], "AX"), 0x004F);
  // Function 0Dh returns the pixel's colour in AL, so AH is masked off.
  EXPECT_EQ(Out(o.lines[2], "AX") & 0xFF, 4);
  EXPECT_EQ(Out(o.lines[3], "AX"), 0x004F);
  // The first four bytes are pixel (1, 2) with its blue byte set, the last four its untouched
  // neighbour (2, 2).
  EXPECT_EQ(o.lines[5], "FF 00 00 00 00 00 00 00");
  EXPECT_EQ(o.lines[7], "20");                       // 32 bits per pixel
  // Pairs of size and lowest bit: red 8 bits at 10h = 16, green at 8, blue at 0, reserved at 18h =
  // 24.
  EXPECT_EQ(o.lines[8], "08 10 08 08 08 00 08 18");  // red, green, blue, reserved fields

  const testing_support::RgbImage small = testing_support::ReadPng(packed);
  ASSERT_EQ(small.width, 320u);
  ASSERT_EQ(small.height, 240u);
  EXPECT_TRUE(small.at(319, 239) == (Rgb{170, 0, 0}));  // colour 4 of the default palette
  EXPECT_TRUE(small.at(0, 0) == (Rgb{0, 0, 0}));
  const testing_support::RgbImage large = testing_support::ReadPng(direct);
  ASSERT_EQ(large.width, 640u);
  ASSERT_EQ(large.height, 480u);
  EXPECT_TRUE(large.at(1, 2) == (Rgb{0, 0, 255}));
  EXPECT_TRUE(large.at(3, 0) == (Rgb{255, 128, 0}));
  // Bytes 8 to Bh, just before the poked ones, are still black, so the poke landed on pixel 3
  // alone.
  EXPECT_TRUE(large.at(2, 0) == (Rgb{0, 0, 0}));
}

}  // namespace
