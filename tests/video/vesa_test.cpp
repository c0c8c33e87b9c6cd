/*
 * Exercises the VESA calls of int 10h (AH = 4Fh) and the memory windows they control, against
 * several adapter profiles. A test keeps the default card or picks one with useProfile, issues
 * calls through int10, then checks AX and the block the BIOS wrote at kBufferOffset with buf8 and
 * buf16. Window tests write through segments such as A000h and compare with the bytes video()
 * holds. Successive calls share the one buffer, so a block must be checked before the next call
 * that fills it. useProfile restarts the machine, so it comes before the calls that depend on the
 * card.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/program_stop.h"
#include "tests/video/video_fixture.h"

namespace {

using video_test::VideoTest;

class VesaTest : public VideoTest {
 protected:
  // 4F00h into the buffer, asking for the 2.0 block; returns the mode list it points at.
  std::vector<uint16_t> controllerModes() {
    // The letters must be in the buffer before the call, since the BIOS looks for them on entry.
    // They also let signature() tell a filled block, which begins with VESA, from one left alone.
    const char sig[] = "VBE2";
    for (int i = 0; i < 4; ++i) memory().write8(dataSegment(), kBufferOffset + i, sig[i]);
    const auto r = int10(0x4F00, 0, 0, 0, dataSegment(), kBufferOffset);
    // EXPECT rather than ASSERT, because a failing ASSERT returns without a value and does not
    // compile in a function that returns a vector.
    EXPECT_EQ(r.AX, 0x004F);
    std::vector<uint16_t> modes;
    // Bytes 14 and 16 hold the offset and segment of the list, which need not lie in the buffer.
    // The list is words ending in FFFFh; the limit of 300 ends the loop if the terminator is
    // missing, and the cast below wraps the offset within its 64 KiB segment.
    const uint16_t off = buf16(14), seg = buf16(16);
    for (uint16_t i = 0; modes.size() < 300; i += 2) {
      const uint16_t m = memory().read16(seg, static_cast<uint16_t>(off + i));
      if (m == 0xFFFF) break;
      modes.push_back(m);
    }
    return modes;
  }
  std::string signature() {
    std::string s;
    for (int i = 0; i < 4; ++i) s += static_cast<char>(buf8(i));
    return s;
  }
};

TEST_F(VesaTest, ProfileAReportsTheVesaSignatureAndTheStandardModes) {
  const auto modes = controllerModes();
  EXPECT_EQ(signature(), "VESA");
  EXPECT_EQ(buf8(5), 2);  // major version
  EXPECT_EQ(buf8(4), 0);
  EXPECT_EQ(buf16(18), 4096 / 64);  // 64 KiB blocks of video memory
  for (uint16_t wanted : {0x100, 0x101, 0x103, 0x105, 0x107, 0x102, 0x109, 0x10A, 0x10B, 0x111})
    EXPECT_NE(std::find(modes.begin(), modes.end(), wanted), modes.end()) << std::hex << wanted;
}

TEST_F(VesaTest, ModeInformationOf101hOnProfileA) {
  const auto r = int10(0x4F01, 0, 0x101, 0, dataSegment(), kBufferOffset);
  EXPECT_EQ(r.AX, 0x004F);
  // The mask keeps bits 0 to 4, so higher attribute bits may vary without failing the test.
  EXPECT_EQ(buf16(0) & 0x1F, 0x1F);  // supported, optional info, BIOS output, colour, graphics
  EXPECT_EQ(buf8(2) & 7, 7);         // window A supported, readable, writable
  EXPECT_EQ(buf8(3), 0);             // no window B
  EXPECT_EQ(buf16(4), 64);           // granularity, KiB
  EXPECT_EQ(buf16(6), 64);           // window size, KiB
  EXPECT_EQ(buf16(8), 0xA000);
  EXPECT_EQ(buf16(16), 640);  // bytes per scan line
  EXPECT_EQ(buf16(18), 640);
  EXPECT_EQ(buf16(20), 480);
  EXPECT_EQ(buf8(24), 1);  // planes
  EXPECT_EQ(buf8(25), 8);  // bits per pixel
  EXPECT_EQ(buf8(27), 4);  // packed pixels
}

TEST_F(VesaTest, ModeInformationDescribesEachKindOfMode) {
  struct Case {
    uint16_t mode;
    uint16_t width, height;
    uint8_t planes, bits, model;
    bool graphics;
  };
  // Text modes give their size in characters, so 109h is 132 by 25, and have attribute bit 4
  // clear. Planar 102h spreads its 4 bits over 4 planes, while the packed and direct colour modes
  // report a single plane.
  for (const Case& c :
       {Case{0x102, 800, 600, 4, 4, 3, true}, Case{0x109, 132, 25, 4, 4, 0, false},
        Case{0x10B, 132, 50, 4, 4, 0, false}, Case{0x111, 640, 480, 1, 16, 6, true},
        Case{0x110, 640, 480, 1, 15, 6, true}, Case{0x11C, 1600, 1200, 1, 8, 4, true}}) {
    // The trace prints the mode in decimal, so a failure in 102h shows as 258.
    SCOPED_TRACE(c.mode);
    // After a failed call the buffer could still hold the previous mode's block, so the test stops
    // here instead of checking stale fields.
    ASSERT_EQ(int10(0x4F01, 0, c.mode, 0, dataSegment(), kBufferOffset).AX, 0x004F);
    EXPECT_EQ(buf16(18), c.width);
    EXPECT_EQ(buf16(20), c.height);
    EXPECT_EQ(buf8(24), c.planes);
    EXPECT_EQ(buf8(25), c.bits);
    EXPECT_EQ(buf8(27), c.model);
    EXPECT_EQ((buf16(0) & 0x10) != 0, c.graphics);
  }
}

TEST_F(VesaTest, UnknownAndUnsupportedRequestsFailWithAh01) {
  // The calls run in order while the list is built, and the registers they returned are checked
  // afterwards. 4101h is mode 101h with bit 14 set, the bit that asks for the linear frame buffer.
  const std::vector<pc::RegisterSet> requests = {
      int10(0x4F01, 0, 0x1FF, 0, dataSegment(), kBufferOffset),  // no such mode
      int10(0x4F02, 0x1FF),                                      // no such mode
      int10(0x4F02, 0x4101),                                     // linear frame buffer
      int10(0x4F05, 0x0001, 0, 0),                               // window B on a one-window card
      int10(0x4F07),                                             // function this BIOS lacks
      int10(0x4F0A),
  };
  for (const auto& r : requests) EXPECT_EQ(r.AX, 0x014F);
}

TEST_F(VesaTest, SetModeAndCurrentMode) {
  // A fresh machine is in text mode 3, which 4F03h reports in BX.
  EXPECT_EQ(int10(0x4F03).BX, 0x0003);
  EXPECT_EQ(int10(0x4F02, 0x105).AX, 0x004F);
  EXPECT_EQ(int10(0x4F03).BX, 0x0105);
  EXPECT_EQ(int10(0x4F02, 0x13).AX, 0x004F);  // BIOS modes go through 4F02h too
  EXPECT_EQ(int10(0x4F03).BX, 0x0013);
  // AL holds the mode and AH the number of columns, hence the mask.
  EXPECT_EQ(int10(0x0F00).AX & 0xFF, 0x13);
}

TEST_F(VesaTest, ProfileBReadsThroughWindowAAndWritesThroughWindowB) {
  useProfile("b");
  ASSERT_EQ(int10(0x4F02, 0x101).AX, 0x004F);
  ASSERT_EQ(int10(0x4F01, 0, 0x101, 0, dataSegment(), kBufferOffset).AX, 0x004F);
  EXPECT_EQ(buf8(2), 0x03);  // window A: supported, readable
  EXPECT_EQ(buf8(3), 0x05);  // window B: supported, writable
  EXPECT_EQ(buf16(4), 4);
  EXPECT_EQ(buf16(10), 0xA000);

  // Both windows sit at A000h, so one address writes through B and reads through A. After B moves,
  // the second write lands at 16 x 4096 = 65536, while a read of the same address still finds the
  // 33h.
  memory().write8(0xA000, 0x0000, 0x33);  // window B at 0: VRAM byte 0
  // The low byte of BX picks the window (0 is A, 1 is B) and the high byte the action (0 sets, 1
  // gets). DX carries the position in granularity units.
  ASSERT_EQ(int10(0x4F05, 0x0001, 0, 16).AX, 0x004F);
  memory().write8(0xA000, 0x0000, 0x5A);  // window B at 16 x 4 KiB
  EXPECT_EQ(video().vramByte(65536), 0x5A);
  EXPECT_EQ(video().vramByte(0), 0x33);
  EXPECT_EQ(memory().read8(0xA000, 0x0000), 0x33);  // window A still at 0
  EXPECT_EQ(int10(0x4F05, 0x0101).DX, 16);          // get window B position
  EXPECT_EQ(int10(0x4F05, 0x0100).DX, 0);
}

TEST_F(VesaTest, WindowPositionsAddressVideoMemoryUpToItsEnd) {
  ASSERT_EQ(int10(0x4F02, 0x105).AX, 0x004F);
  ASSERT_EQ(int10(0x4F05, 0, 0, 63).AX, 0x004F);  // last 64 KiB of 4 MiB
  // 63 x 65536 + 65535 = 4194303, the last byte of the card.
  memory().write8(0xA000, 0xFFFF, 0x77);
  EXPECT_EQ(video().vramByte(4 * 1024 * 1024 - 1), 0x77);
  EXPECT_EQ(memory().read8(0xA000, 0xFFFF), 0x77);
  EXPECT_EQ(int10(0x4F05, 0, 0, 64).AX, 0x014F);  // past the end: refused, window stays
  EXPECT_EQ(int10(0x4F05, 0x0100).DX, 63);
  // The window never reaches outside A000h..AFFFFh: B000h is not video memory here.
  memory().write8(0xB000, 0x0000, 0x11);
  EXPECT_EQ(memory().read8(0xB000, 0x0000), 0xFF);
}

TEST_F(VesaTest, WindowPastTheEndOfASmallCardReadsFFAndDropsWrites) {
  const auto path = workDirectory() / "small.profile";
  // The temporary stream is destroyed at the end of the statement, which flushes and closes the
  // file before the restart needs it.
  std::ofstream(path) << "# a card whose window may show past its memory\n"
                         "vram_kb = 256\ngranularity_kb = 16\n";
  useProfile(path.string());
  ASSERT_EQ(int10(0x4F02, 0x100).AX, 0x004F);     // 640 x 400 fits 256 KiB
  ASSERT_EQ(int10(0x4F05, 0, 0, 15).AX, 0x004F);  // 240..304 KiB: the last 16 KiB are missing
  // The window starts at 15 x 16384 = 245760, so offset 3FFFh reaches byte 262143, the last of the
  // card, and offset 4000h the first byte past it. The position is accepted although part of the
  // window shows nothing.
  memory().write8(0xA000, 0x3FFF, 0x42);
  EXPECT_EQ(video().vramByte(256 * 1024 - 1), 0x42);
  memory().write8(0xA000, 0x4000, 0x42);
  EXPECT_EQ(memory().read8(0xA000, 0x4000), 0xFF);
}

// Works out in target() which VRAM byte an address should show and compares the machine with that
// after each move. Probing the whole range A0000h to BFFFFh also catches addresses that still
// follow a window's previous position.
TEST_F(VesaTest, EveryPageOfTheVideoRangeFollowsTheWindowsAsTheyMove) {
  struct Window {
    bool reads, writes;
    uint32_t start, bytes;  // linear address and size
  };
  struct Move {
    uint16_t window, position;
  };
  struct Case {
    std::string profile;  // on a card of 256 KiB in mode 100h
    uint32_t granularity;
    Window a, b;
    std::vector<Move> moves;
  };
  const uint32_t kCard = 256 * 1024;
  const Window none{false, false, 0, 0};
  // The fields after the profile text repeat by hand what it implies, including defaults it leaves
  // out, such as the 64 KiB granularity of the B000h card. Change both together.
  const std::vector<Case> cases = {
      {"granularity_kb = 16\n",
       16 * 1024,
       {true, true, 0xA0000, 65536},
       none,
       {{0, 5}, {0, 15}, {0, 0}}},  // at 15 the last 16 KiB lie past the card
      {"window_size_kb = 32\ngranularity_kb = 8\nwindow_b = rw\nwindow_b_segment = A800\n",
       8 * 1024,
       {true, true, 0xA0000, 32768},
       {true, true, 0xA8000, 32768},
       {{0, 3}, {1, 31}, {1, 0}, {0, 30}}},
      {"window_a = r\nwindow_b = w\ngranularity_kb = 4\n",
       4 * 1024,
       {true, false, 0xA0000, 65536},
       {false, true, 0xA0000, 65536},
       {{1, 16}, {0, 60}, {1, 63}}},
      {"window_size_kb = 16\nwindow_a_segment = B000\n",
       64 * 1024,
       {true, true, 0xB0000, 16384},
       none,
       {{0, 3}, {0, 1}}},
      // B lies inside A, which serves those pages first: moving B changes nothing.
      {"window_b = rw\nwindow_b_segment = A800\nwindow_size_kb = 32\ngranularity_kb = 32\n",
       32 * 1024,
       {true, true, 0xA0000, 32768},
       {true, true, 0xA8000, 32768},
       {{1, 3}, {0, 7}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.profile);
    const auto path = workDirectory() / "windows.profile";
    std::ofstream(path) << "vram_kb = 256\n" << c.profile;
    useProfile(path.string());
    ASSERT_EQ(int10(0x4F02, 0x100).AX, 0x004F);
    // Both windows are expected at position 0 after the mode set; from then on the array follows
    // the accepted moves.
    std::array<uint32_t, 2> position{};
    // The VRAM byte that the first window doing `access` at this address shows, or none.
    const auto target = [&](uint32_t address, bool Window::*access) -> std::optional<uint32_t> {
      // A is tried first, and the first window that allows the access and covers the address
      // decides; if its byte lies past the card, the answer is none and B is not tried. With 16
      // KiB granularity, position 15 and address A4000h, at is 245760 + 16384 = 262144, which
      // equals kCard, so a read must give FFh.
      for (int w = 0; w < 2; ++w) {
        const Window& window = w == 0 ? c.a : c.b;
        if (!(window.*access) || address < window.start || address - window.start >= window.bytes)
          continue;
        const uint32_t at = position[w] * c.granularity + address - window.start;
        if (at < kCard) return at;
        return std::nullopt;
      }
      return std::nullopt;
    };
    uint8_t marker = 0;
    for (const Move& move : c.moves) {
      ASSERT_EQ(int10(0x4F05, move.window, 0, move.position).AX, 0x004F);
      position[move.window] = move.position;
      for (uint32_t page = 0xA0000; page < 0xC0000; page += 1024) {
        // The window borders in these cases fall on multiples of 1 KiB, so the first and last byte
        // of a page are enough to show a misplaced one.
        for (const uint32_t address : {page, page + 1023}) {
          SCOPED_TRACE(address);
          // Markers run from 1 to 250, so none can be taken for cleared memory or for the FFh of
          // an address that shows nothing. A move makes 128 x 2 = 256 writes, so the same address
          // gets a different marker at the next move.
          marker = static_cast<uint8_t>(marker % 250 + 1);
          memory().write8(address, marker);
          if (const auto at = target(address, &Window::writes)) {
            EXPECT_EQ(video().vramByte(*at), marker);
          }
          const auto from = target(address, &Window::reads);
          // The read is compared with VRAM, not with marker, because the reading window may show
          // another byte than the one just written, or the write may have been dropped.
          EXPECT_EQ(memory().read8(address), from ? video().vramByte(*from) : 0xFF);
        }
      }
    }
  }
}

TEST_F(VesaTest, WithoutVesaTheBiosLeavesTheRegistersAndTheBufferAlone) {
  useProfile("e");
  const char sig[] = "VBE2";
  for (int i = 0; i < 4; ++i) memory().write8(dataSegment(), kBufferOffset + i, sig[i]);
  const auto r = int10(0x4F00, 0, 0, 0, dataSegment(), kBufferOffset);
  // AX keeps the function number instead of returning AL = 4Fh, which is how a program learns that
  // there is no VESA BIOS.
  EXPECT_EQ(r.AX, 0x4F00);
  EXPECT_EQ(signature(), "VBE2");
  EXPECT_EQ(int10(0x4F02, 0x101).AX, 0x4F02);
  EXPECT_EQ(int10(0x0F00).AX & 0xFF, 0x03);  // still in text mode
}

TEST_F(VesaTest, ProfileFilesSetTheCardAndBadOnesStopAtTheFirstCall) {
  const auto good = workDirectory() / "card.profile";
  // The base key takes over profile b and later keys replace single values: window A stays
  // readable only, while the granularity becomes 16 instead of 4. The mode list keeps the file's
  // order, 103h before 101h.
  std::ofstream(good) << "base = b   # separate windows\n"
                         "\n"
                         "granularity_kb = 16\n"
                         "modes = 103 101\n";
  useProfile(good.string());
  EXPECT_EQ(controllerModes(), (std::vector<uint16_t>{0x103, 0x101}));
  ASSERT_EQ(int10(0x4F01, 0, 0x101, 0, dataSegment(), kBufferOffset).AX, 0x004F);
  EXPECT_EQ(buf8(2), 0x03);
  EXPECT_EQ(buf16(4), 16);

  // Pairs of profile text and a part of the message it must produce. Segment A010h is not a
  // multiple of 40h paragraphs (1 KiB), and BFC0h leaves just 1 KiB before C0000h, too little for
  // the window.
  const std::vector<std::pair<std::string, std::string>> bad = {
      {"granularity_kb = 0\n", ":1:"},
      {"\nwindow_a = rwx\n", ":2:"},
      {"modes = 101 1FE\n", "1FE"},
      {"vram_kb = 100\n", ":1:"},
      {"window_a_segment = A010\n", "40h"},
      {"colour = blue\n", "unknown key"},
      {"window_b_segment = BFC0\nwindow_b = rw\n", "past the video range"},
      {"just words\n", "key = value"},
  };
  for (const auto& [text, message] : bad) expectProfileRefused(text, message);
  // Choosing an unknown name does not throw by itself; the stop comes with the first video BIOS
  // call.
  useProfile("no-such-profile");
  EXPECT_THROW(int10(0x0F00), pc::ProgramStop);
}

TEST_F(VesaTest, ProfileCIsAVbe11CardWithOldStyleResolutions) {
  useProfile("c");
  // The fill shows how far the BIOS writes: byte 300 would change if the card filled a 512-byte
  // block.
  for (uint16_t i = 0; i < 512; ++i) memory().write8(dataSegment(), kBufferOffset + i, 0xAA);
  const auto modes = controllerModes();
  EXPECT_EQ(buf8(5), 1);
  EXPECT_EQ(buf8(4), 1);
  EXPECT_EQ(buf8(300), 0xAA);  // a 1.1 card fills 256 bytes, even when asked for VBE2
  EXPECT_NE(std::find(modes.begin(), modes.end(), 0x13), modes.end());
  struct Case {
    uint16_t mode, width, height;
    uint8_t cellHeight;
  };
  // This card gives text modes in pixels: 109h is 132 x 8 = 1056 wide and 25 x 16 = 400 high, and
  // 10Ah is 43 x 8 = 344 high.
  for (const Case& c : {Case{0x13, 320, 400, 8}, Case{0x109, 1056, 400, 16},
                        Case{0x10A, 1056, 344, 8}, Case{0x101, 640, 480, 16}}) {
    SCOPED_TRACE(c.mode);
    ASSERT_EQ(int10(0x4F01, 0, c.mode, 0, dataSegment(), kBufferOffset).AX, 0x004F);
    EXPECT_EQ(buf16(18), c.width);
    EXPECT_EQ(buf16(20), c.height);
    EXPECT_EQ(buf8(22), 8);
    EXPECT_EQ(buf8(23), c.cellHeight);
  }
  EXPECT_EQ(int10(0x4F02, 0x13).AX, 0x004F);
  EXPECT_EQ(bda8(pc::kBdaVideoMode), 0x13);
}

TEST_F(VesaTest, ProfileDKeepsTheModeListInTheReservedPartOfTheBlock) {
  useProfile("d");
  const auto modes = controllerModes();
  EXPECT_EQ(buf16(16), dataSegment());
  // The list pointer leads back into the caller's own buffer, at byte 34.
  EXPECT_EQ(buf16(14), kBufferOffset + 34);
  const auto& profile = video().profile();
  EXPECT_EQ(modes, profile.modes);
  EXPECT_EQ(buf16(34 + 2 * modes.size()), 0xFFFF);
  // The terminator must fit as well: n modes take 34 + 2 x (n + 1) bytes, which stays below 256
  // for up to 109 modes.
  EXPECT_LT(34 + 2 * (modes.size() + 1), 256u);
  EXPECT_NE(std::find(modes.begin(), modes.end(), 0x101), modes.end());
}

TEST_F(VesaTest, ProfileFHasNoWindowThatWrites) {
  useProfile("f");
  ASSERT_EQ(int10(0x4F02, 0x101).AX, 0x004F);
  ASSERT_EQ(int10(0x4F01, 0, 0x101, 0, dataSegment(), kBufferOffset).AX, 0x004F);
  EXPECT_EQ(buf8(2), 0x03);  // supported and readable only
  EXPECT_EQ(buf8(3), 0x00);
  memory().write8(0xA000, 0x0010, 0x66);  // dropped
  EXPECT_EQ(video().vramByte(0x10), 0);
  // AH = 0Ch draws the pixel at CX = 16, DX = 0 in colour 21h. With one byte per pixel that is
  // VRAM byte 10h, the one the dropped write aimed at.
  int10(0x0C21, 0, 0x10, 0);  // the BIOS still draws, and window A reads it
  EXPECT_EQ(memory().read8(0xA000, 0x0010), 0x21);
  EXPECT_EQ(int10(0x4F05, 0x0001, 0, 0).AX, 0x014F);  // no window B
}

}  // namespace
