// The card's own information blocks field by field, cards built from dumps and from profiles
// that vorpex-cardimport writes, and the dumps and profile lines a card refuses.
#include <gtest/gtest.h>

#include <array>
#include <fstream>
#include <string>
#include <vector>

#include "machine/cpu/cpu8086.h"
#include "machine/video/card_dump.h"
#include "machine/video/profile_writer.h"
#include "tests/support/card_dump_fixture.h"
#include "tests/video/video_fixture.h"

namespace {

using video_test::VideoTest;

class CardTest : public VideoTest {
 protected:
  std::string write(const std::string& name, const std::string& text) {
    const auto path = workDirectory() / name;
    std::ofstream(path) << text;
    return path.string();
  }
  std::vector<uint8_t> controllerBlock() {
    for (int i = 0; i < 4; ++i) memory().write8(dataSegment(), kBufferOffset + i, "VBE2"[i]);
    EXPECT_EQ(int10(0x4F00, 0, 0, 0, dataSegment(), kBufferOffset).AX, 0x004F);
    return buffer(512);
  }
  std::vector<uint8_t> modeBlock(uint16_t mode) {
    EXPECT_EQ(int10(0x4F01, 0, mode, 0, dataSegment(), kBufferOffset).AX, 0x004F) << mode;
    return buffer(256);
  }
  std::vector<uint8_t> buffer(uint16_t count) {
    std::vector<uint8_t> bytes;
    for (uint16_t i = 0; i < count; ++i) bytes.push_back(buf8(i));
    return bytes;
  }
};

// Every field of the block, from the mode's rules on the 4 MiB card "a" (and a small mode of
// its own). Image pages: whole
// pictures that fit in video memory (text: in the 32 KiB text buffer), less the shown one.
TEST_F(CardTest, ModeInformationBlocksGiveEveryField) {
  struct Case {
    uint16_t mode;
    uint16_t attributes;
    uint8_t windowA;
    uint16_t bytesPerLine, width, height;
    uint8_t cellHeight, planes, bits, model, imagePages;
    std::array<uint8_t, 8> fields;
  };
  const uint32_t vram = 4 * 1024 * 1024;
  // clang-format off
  const Case cases[] = {
  //  mode   attr  winA line  width height cell planes bits model image pages               colours
      {0x101, 0x1F, 7,  640,  640,  480,   16,  1,     8,   4,    vram / (640 * 480) - 1,     {}},
      {0x102, 0x1F, 7,  100,  800,  600,   16,  4,     4,   3,    vram / (100 * 600 * 4) - 1, {}},
      {0x10C, 0x0F, 0,  264,  132,  60,    8,   4,     4,   0,    0x8000 / 15872 - 1,         {}},  // 256-byte pages
      {0x110, 0x1F, 7,  1280, 640,  480,   16,  1,     15,  6,    vram / (1280 * 480) - 1,    {5, 10, 5, 5, 5, 0, 1, 15}},
      {0x117, 0x1F, 7,  2048, 1024, 768,   16,  1,     16,  6,    vram / (2048 * 768) - 1,    {5, 11, 6, 5, 5, 0, 0, 0}},
      {0x1F0, 0x1F, 7,  64,   64,   64,    8,   1,     8,   4,    255,                        {}},  // 1024 fit: at most 255
  };
  // clang-format on
  useProfile(write("small-mode.profile", "mode 1F0 resolution = 64x64\nmode 1F0 cell = 8x8\n"));
  for (const Case& c : cases) {
    SCOPED_TRACE(c.mode);
    const std::vector<uint8_t> b = modeBlock(c.mode);
    std::array<uint8_t, 256> want{};
    auto word = [&want](int at, uint16_t v) {
      want[at] = static_cast<uint8_t>(v);
      want[at + 1] = static_cast<uint8_t>(v >> 8);
    };
    word(0, c.attributes);
    if (c.windowA) {
      want[2] = c.windowA;
      word(4, 64);      // granularity
      word(6, 64);      // window size
      word(8, 0xA000);  // window A; no window B, so its segment is 0
    }
    word(16, c.bytesPerLine);
    word(18, c.width);
    word(20, c.height);
    want[22] = 8;
    want[23] = c.cellHeight;
    want[24] = c.planes;
    want[25] = c.bits;
    want[26] = 1;  // banks
    want[27] = c.model;
    want[29] = c.imagePages;
    want[30] = 1;
    for (int i = 0; i < 8; ++i) want[31 + i] = c.fields[i];
    EXPECT_EQ(b, std::vector<uint8_t>(want.begin(), want.end()));
  }
}

// The dumped card's mode list and strings are its own copies in the ROM; its window function
// is a routine of the ROM for the modes whose dump had one.
TEST_F(CardTest, ADumpedCardPointsAtItsOwnListAndStrings) {
  const auto& dump = testing_support::OemCardDump();
  useProfile(write("card.dump", dump.text()));
  const std::vector<uint8_t> info = controllerBlock();
  const auto word = [&info](int at) { return static_cast<uint16_t>(info[at] | info[at + 1] << 8); };
  EXPECT_EQ(word(16), 0xC000);  // the list in the video ROM, not in the buffer
  for (size_t i = 0; i <= dump.modes.size(); ++i)
    EXPECT_EQ(memory().read16(word(16), static_cast<uint16_t>(word(14) + 2 * i)),
              i < dump.modes.size() ? dump.modes[i].number : 0xFFFF);
  EXPECT_EQ(word(8), 0xC000);
  EXPECT_NE(memory().read8(word(8), word(6)), 0);  // an OEM string is there
  for (const auto& m : dump.modes) {
    const std::vector<uint8_t> b = modeBlock(m.number);
    const bool text = m.block[27] == 0;
    EXPECT_EQ(b[14] | b[15] << 8, text ? 0 : 0xC000) << m.number;
  }
  // Modes the card did not list are not offered.
  EXPECT_EQ(int10(0x4F01, 0, 0x101, 0, dataSegment(), kBufferOffset).AX, 0x014F);
  EXPECT_EQ(int10(0x4F02, 0x101).AX, 0x014F);
  EXPECT_EQ(int10(0x4F02, 0x207).AX, 0x004F);  // an OEM number above 1FFh
  EXPECT_EQ(int10(0x4F03).BX, 0x207);
}

// The window function of a dumped mode is the ROM's: a far call with BX and DX as for 4F05h
// moves the window (here BX = 0, DX = 0 as the processor starts: window A to 0).
TEST_F(CardTest, TheWindowFunctionMovesTheWindowAs4F05hDoes) {
  useProfile(write("card.dump", testing_support::OemCardDump().text()));
  ASSERT_EQ(int10(0x4F02, 0x150).AX, 0x004F);
  const std::vector<uint8_t> b = modeBlock(0x150);
  ASSERT_EQ(int10(0x4F05, 0, 0, 3).AX, 0x004F);
  const pc::RegisterSet out = machine().cpu().callFar(
      static_cast<uint16_t>(b[14] | b[15] << 8), static_cast<uint16_t>(b[12] | b[13] << 8), {});
  EXPECT_EQ(int10(0x4F05, 0x0100).DX, 0);
  EXPECT_EQ(out.AX, 0);  // kept
}

// The profile that vorpex-cardimport writes gives the same blocks as the dump itself.
TEST_F(CardTest, TheImportedProfileAnswersAsTheDumpedCard) {
  const std::string dump = testing_support::OemCardDump().text();
  const std::string profile =
      pc::ProfileText(pc::ParseCardDump(dump, "card.dump"), "made from card.dump");
  useProfile(write("card.dump", dump));
  std::vector<std::vector<uint8_t>> fromDump{controllerBlock()};
  for (const auto& m : testing_support::OemCardDump().modes)
    fromDump.push_back(modeBlock(m.number));
  useProfile(write("card.profile", profile));
  std::vector<std::vector<uint8_t>> fromProfile{controllerBlock()};
  for (const auto& m : testing_support::OemCardDump().modes)
    fromProfile.push_back(modeBlock(m.number));
  EXPECT_EQ(fromProfile, fromDump) << profile;
}

// A window there but neither readable nor writable serves nothing; its byte, and stray bits of
// the other window's, still read back as dumped (found by the round-trip fuzzer).
TEST_F(CardTest, AWindowThatServesNothingReadsBackAsDumped) {
  testing_support::CardDump card = testing_support::OemCardDump();
  std::vector<size_t> changed;
  for (size_t i = 0; i < card.modes.size(); ++i) {
    if (!(card.modes[i].block[2] & 0x06)) continue;
    card.modes[i].block[2] = 0x01;  // there, but neither readable nor writable
    card.modes[i].block[3] = 0xF0;  // not there, with stray bits
    changed.push_back(i);
  }
  ASSERT_FALSE(changed.empty());
  const std::string dump = card.text();
  const std::string profile =
      pc::ProfileText(pc::ParseCardDump(dump, "card.dump"), "made from card.dump");
  useProfile(write("card.profile", profile));
  for (const size_t i : changed) {
    const std::vector<uint8_t> block = modeBlock(card.modes[i].number);
    EXPECT_EQ(block[2], 0x01) << profile;
    EXPECT_EQ(block[3], 0xF0) << profile;
  }
}

TEST_F(CardTest, BadDumpsAreRefusedWithTheLine) {
  const std::string good = testing_support::OemCardDump().text();
  // Lines of the dump: 1 comment, 2 blank, 3 vbe-dump, 4 4F00, 5 modes, 6 on the 4F01 lines.
  std::vector<std::string> lines;
  for (size_t at = 0, end; at < good.size(); at = end + 1) {
    end = good.find('\n', at);
    lines.push_back(good.substr(at, end - at));
  }
  const auto with = [&lines](size_t index, const std::string& line) {
    std::string text;
    for (size_t i = 0; i < lines.size(); ++i) text += (i == index ? line : lines[i]) + "\n";
    return text;
  };
  const std::string block4F01 = lines[5].substr(10, 512);
  const std::pair<std::string, std::string> cases[] = {
      {with(2, "vbe-dump 2"), ":3: a card dump starts with \"vbe-dump 1\""},
      {with(3, lines[3].substr(0, 1000)),
       ":4: the 4F00 block has 995 hexadecimal digits, not 1024"},
      {with(3, "4F00 " + std::string(1023, '0') + "G"), ":4: bad value"},
      {with(4, "modes 0150 0151"), ":5: the mode list ends with FFFF"},
      {with(4, "modes 150 FFFF"), ":5: a mode number has 4 hexadecimal digits"},
      {with(5, "4F01 0999 " + block4F01), ":6: mode 0999 is not in the mode list"},
      {with(6, "4F01 0150 " + block4F01), ":7: a second 4F01 line for mode 0150"},
      {with(5, "# the 4F01 line of mode 0150 left out"), ":5: mode 0150 has no 4F01 line"},
      {with(5, "4F01 0150 " + block4F01.substr(2)), ":6: the 4F01 block has 510"},
      {with(3, "4F00 564553410000" + lines[3].substr(17)), ":4: the 4F00 block gives version 0.0"},
      {with(4, "modes 0150 4150 FFFF"), ":5: mode 4150: BIOS modes are 0000 to 007F"},
      {with(5, "say hello"), ":6: expected 4F00, modes or 4F01"},
  };
  ASSERT_EQ(lines[5].substr(0, 10), "4F01 0150 ");
  for (const auto& [text, message] : cases) expectProfileRefused(text, message);
}

// A dumped mode the card cannot show is listed and described as it was dumped (its window
// function pointer null), in the dump and in the profile made of it; only setting it fails.
TEST_F(CardTest, DumpedModesTheCardCannotShowAreListedButNotSet) {
  const std::string good = testing_support::OemCardDump().text();
  const auto at = good.find("4F01 0150 ") + 10;
  const std::string block = good.substr(at, 512);
  // The dump with these hexadecimal digits of the block replaced, at these digit offsets.
  const auto patched = [&](std::initializer_list<std::pair<size_t, std::string>> changes) {
    std::string b = block;
    for (const auto& [digit, hex] : changes) b.replace(digit, hex.size(), hex);
    return good.substr(0, at) + b + good.substr(at + 512);
  };
  const struct {
    const char* what;
    std::string dump;
  } cases[] = {
      {"memory model 5", patched({{54, "05"}})},
      {"no width", patched({{36, "0000"}})},
      {"window A below A000h", patched({{16, "10A0"}})},
      {"a text mode whose cell is 0 lines high", patched({{46, "00"}, {54, "00"}})},
      {"0 planes", patched({{48, "00"}})},
      {"9 planes", patched({{48, "09"}})},
      {"36 bits", patched({{50, "24"}})},
      {"0 bits", patched({{50, "00"}})},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const std::string profile = pc::ProfileText(pc::ParseCardDump(c.dump, "card.dump"), "made");
    for (const std::string& text : {c.dump, profile}) {
      useProfile(write("card", text));
      std::vector<uint8_t> want;
      for (size_t i = 0; i < 256; ++i)
        want.push_back(i >= 12 && i < 16 ? 0
                                         : static_cast<uint8_t>(std::stoul(
                                               c.dump.substr(at + 2 * i, 2), nullptr, 16)));
      EXPECT_EQ(modeBlock(0x150), want);
      EXPECT_EQ(int10(0x4F02, 0x150).AX, 0x014F);
      EXPECT_EQ(int10(0x4F02, 0x151).AX, 0x004F);
    }
  }
}

TEST_F(CardTest, ProfileModeLinesThatTheCardCannotTakeAreRefused) {
  const std::pair<std::string, std::string> cases[] = {
      {"mode 150 model = packed256\n", ":1: mode 150 has no resolution"},
      {"mode 150 model = cga\n", ":1: a model is text, planar16"},
      {"mode 150 resolution = 320x240\nmode 150 colour = red\n", ":2: unknown mode key \"colour\""},
      {"mode 150 resolution = 320\n", ":1: a size is WIDTHxHEIGHT"},
      {"mode 150 resolution = 5000x10\n", ":1: bad value \"5000\""},
      {"\nmode 150 model = planar16\nmode 150 resolution = 100x10\n",
       ":2: mode 150: a planar picture"},
      {"mode 150 cell = 8x10\n", ":1: a character cell is 8x8, 8x14 or 8x16"},
      {"mode 150 resolution = 320x240\nmode 150 bytes_per_line = 100\n",
       ":1: mode 150: a scan line takes at least 320 bytes"},
      {"mode 90 resolution = 320x240\n", ":1: BIOS modes are 00h to 7Fh"},
      {"mode 150 resolution = 320x240\nmode 150 granularity_kb = 65\n", ":2: bad value \"65\""},
      {"mode 150\n", ":1: expected key = value"},
      {"mode 150 = 1\n", ":1: expected mode NUMBER KEY = value"},
      {"modes = 101 150\n", ":1: mode 150 is not a mode this card knows"},
  };
  for (const auto& [text, message] : cases) expectProfileRefused(text, message);
}

// Keys of a mode take effect in their table's order, and a mode's windows start from the
// card's whatever the order of the lines.
TEST_F(CardTest, ProfileModesTakeTheirKeysWhateverTheirOrder) {
  useProfile(write("card.profile",
                   "mode 153 resolution = 100x40\n"
                   "mode 153 cell = 8x14\n"
                   "mode 153 model = text\n"
                   "mode 151 window_b = w\n"
                   "mode 151 resolution = 640x400\n"
                   "window_a = r\n"
                   "granularity_kb = 16\n"
                   "mode 151 attributes = 001B\n"
                   "mode 154 resolution = 320x200\n"
                   "mode 154 window_a_segment = B800\n"  // fits only with the size after it
                   "mode 154 window_size_kb = 32\n"));
  const std::vector<uint8_t> text = modeBlock(0x153);
  EXPECT_EQ(text[18], 100);  // columns
  EXPECT_EQ(text[20], 40);   // rows
  EXPECT_EQ(text[23], 14);
  EXPECT_EQ(text[27], 0);
  const std::vector<uint8_t> packed = modeBlock(0x151);
  EXPECT_EQ(packed[0], 0x1B);
  EXPECT_EQ(packed[2], 0x03);  // the card's window A reads only
  EXPECT_EQ(packed[3], 0x05);  // its own window B writes
  EXPECT_EQ(packed[4], 16);
  const std::vector<uint8_t> late = modeBlock(0x154);
  EXPECT_EQ(late[6], 32);    // window size in KiB
  EXPECT_EQ(late[9], 0xB8);  // window A's segment, high byte
  EXPECT_EQ(int10(0x4F02, 0x153).AX, 0x004F);
  EXPECT_EQ(bda8(pc::kBdaColumns), 100);
  EXPECT_EQ(bda8(pc::kBdaRowsMinusOne), 39);
}

}  // namespace
