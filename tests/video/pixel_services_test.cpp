// Write pixel (0Ch) and read pixel (0Dh) at the edges of every memory layout: the bytes each
// leaves in video memory and every register each leaves, traced or not, and the stop for a bad
// profile.
#include <gtest/gtest.h>

#include <array>
#include <fstream>
#include <string>
#include <vector>

#include "tests/video/video_fixture.h"

namespace {

using video_test::VideoTest;

// A card "a" with two direct-colour modes that the built-in table lacks.
constexpr char kDirectModes[] =
    "mode 1A0 model = direct24\n"
    "mode 1A0 resolution = 64x32\n"
    "mode 1A1 model = direct32\n"
    "mode 1A1 resolution = 64x32\n";

struct Case {
  const char* what;
  uint16_t mode;
  uint16_t ax, bx, cx, dx;     // the call
  uint32_t at;                 // a VRAM offset (through window A at A000h, or B800h in text)
  std::array<uint8_t, 5> was;  // bytes there before
  std::array<uint8_t, 5> is;   // and after
  uint8_t al;                  // AL that 0Dh then answers at the same place
};

// Each case writes its pixel with 0Ch, then reads the same place with 0Dh.
const Case kCases[] = {
    // 320 x 200 x 256: byte y * 320 + x.
    {"packed", 0x13, 0x0C85, 0, 1, 1, 321, {7, 7, 7, 7, 7}, {0x85, 7, 7, 7, 7}, 0x85},
    {"packed last pixel", 0x13, 0x0C44, 0, 319, 199, 63999, {}, {0x44}, 0x44},
    {"packed x = width", 0x13, 0x0C05, 0, 320, 0, 320, {9}, {9}, 0},
    {"packed y = height", 0x13, 0x0C05, 0, 0, 200, 0, {9}, {9}, 0},
    {"packed x past 16 bits", 0x13, 0x0C05, 0, 0xFFFF, 0xFFFF, 0, {9}, {9}, 0},
    {"packed page past the last", 0x13, 0x0C05, 0x0800, 0, 0, 0, {9}, {9}, 0},
    // Text mode 03h: no pixels, whatever lies in the buffer.
    {"text", 0x03, 0x0C05, 0, 0, 0, 0, {0x41, 0x07}, {0x41, 0x07}, 0},
    // 640 x 480 x 16, planar: bit 6 of byte 0 is (1, 0) in each plane; the CPU's byte sets all
    // four planes there (colour 15), and reads give plane 0.
    {"planar XOR", 0x12, 0x0C8A, 0, 1, 0, 0, {0x40}, {0x40}, 0x0F ^ 0x0A},
    {"planar high bits dropped", 0x12, 0x0C3C, 0, 1, 0, 0, {}, {0x00}, 0x0C},
    // Direct colour: the colour is the lowest byte and the pixel's other bytes are cleared.
    {"direct 15", 0x10D, 0x0C7F, 0, 1, 0, 2, {0xFF, 0xFF, 0xFF}, {0x7F, 0, 0xFF}, 0x7F},
    {"direct 16", 0x10E, 0x0C80, 0, 1, 0, 2, {0xFF, 0xFF, 0xFF}, {0x80, 0, 0xFF}, 0x80},
    {"direct 24", 0x1A0, 0x0C11, 0, 1, 0, 3, {0xFF, 0xFF, 0xFF, 0xFF}, {0x11, 0, 0, 0xFF}, 0x11},
    {"direct 32",
     0x1A1,
     0x0C22,
     0,
     1,
     0,
     4,
     {0xFF, 0xFF, 0xFF, 0xFF, 0xFF},
     {0x22, 0, 0, 0, 0xFF},
     0x22},
    {"direct 32 x = width", 0x1A1, 0x0C22, 0, 64, 0, 256, {0xFF}, {0xFF}, 0},
};

class PixelServicesTest : public VideoTest {
 protected:
  void SetUp() override {
    const auto path = workDirectory() / "direct.profile";
    std::ofstream(path) << kDirectModes;
    useProfile(path.string());
  }
  void setMode(uint16_t mode) {
    const pc::RegisterSet r = mode < 0x100 ? int10(mode) : int10(0x4F02, mode);
    ASSERT_TRUE(mode < 0x100 || r.AX == 0x004F) << mode;
  }
  uint8_t byteAt(uint16_t mode, uint32_t at) {
    return mode == 0x03 ? memory().read8(0xB800, static_cast<uint16_t>(at))
                        : memory().read8(0xA000, static_cast<uint16_t>(at));
  }
  void setByte(uint16_t mode, uint32_t at, uint8_t value) {
    memory().write8(mode == 0x03 ? 0xB800 : 0xA000, static_cast<uint16_t>(at), value);
  }
  // The call with recognisable values in the registers that pixels do not use.
  pc::RegisterSet call(uint16_t ax, uint16_t bx, uint16_t cx, uint16_t dx) {
    pc::RegisterSet r{ax, bx, cx, dx, 0x1111, 0x2222, 0x3333, 0x0801, 0x4444, 0x5555};
    machine().interrupt(0x10, r);
    return r;
  }
  // Runs every case; the registers each call leaves.
  std::vector<pc::RegisterSet> runCases() {
    std::vector<pc::RegisterSet> left;
    for (const Case& c : kCases) {
      SCOPED_TRACE(c.what);
      setMode(c.mode);
      for (size_t i = 0; i < c.was.size(); ++i) setByte(c.mode, c.at + i, c.was[i]);
      left.push_back(call(c.ax, c.bx, c.cx, c.dx));
      for (size_t i = 0; i < c.is.size(); ++i) EXPECT_EQ(byteAt(c.mode, c.at + i), c.is[i]) << i;
      left.push_back(call(0x0D00, c.bx, c.cx, c.dx));
    }
    return left;
  }
};

TEST_F(PixelServicesTest, PixelsLeaveTheirBytesAndEveryRegisterAsTheRulesSay) {
  const std::vector<pc::RegisterSet> left = runCases();
  ASSERT_EQ(left.size(), 2 * std::size(kCases));
  for (size_t i = 0; i < std::size(kCases); ++i) {
    const Case& c = kCases[i];
    SCOPED_TRACE(c.what);
    const pc::RegisterSet wrote{c.ax,   c.bx,   c.cx,   c.dx,   0x1111,
                                0x2222, 0x3333, 0x0801, 0x4444, 0x5555};
    EXPECT_EQ(left[2 * i], wrote);  // 0Ch answers nothing
    pc::RegisterSet read = wrote;
    read.AX = static_cast<uint16_t>(0x0D00 | c.al);  // 0Dh answers AL alone
    EXPECT_EQ(left[2 * i + 1], read);
  }
}

TEST_F(PixelServicesTest, ATracedRunRecordsEveryPixelCallAndLeavesTheSameRegisters) {
  const std::vector<pc::RegisterSet> untraced = runCases();
  SetUp();
  machine().trace().enable(true);
  const std::vector<pc::RegisterSet> traced = runCases();
  EXPECT_EQ(traced, untraced);
  std::vector<pc::InterruptRecord> pixels;
  for (const pc::InterruptRecord& r : machine().trace().records())
    if (r.in.AX >> 8 == 0x0C || r.in.AX >> 8 == 0x0D) pixels.push_back(r);
  ASSERT_EQ(pixels.size(), traced.size());
  for (size_t i = 0; i < pixels.size(); ++i) {
    EXPECT_EQ(pixels[i].number, 0x10);
    EXPECT_EQ(pixels[i].out, traced[i]) << i;
  }
}

// A run of pixel calls had at once: where the adapter takes it, video memory and the answers
// are those of the calls one by one; where any call of it would not go the inline way (off the
// page, a mode other than packed, a bad profile), it refuses and leaves everything untouched.
TEST_F(PixelServicesTest, ARunAtOnceLeavesWhatItsCallsLeaveOrIsRefused) {
  struct Run {
    const char* what;
    const char* profile;  // "" for the fixture's card
    uint16_t mode;
    pc::PixelRun run;
    bool taken;
  };
  const Run runs[] = {
      {"a row", "", 0x13, {.page = 0, .x = 5, .y = 7, .count = 300}, true},
      {"to the last pixel", "", 0x13, {.page = 0, .x = 300, .y = 199, .count = 20}, true},
      {"leftwards", "", 0x13, {.page = 0, .x = 319, .y = 3, .count = 320, .dx = -1}, true},
      {"a column upwards",
       "",
       0x13,
       {.page = 0, .x = 9, .y = 199, .count = 200, .dx = 0, .dy = -1},
       true},
      {"a diagonal", "", 0x13, {.page = 0, .x = 0, .y = 0, .count = 200, .dx = 1, .dy = 1}, true},
      {"on page 2", "", 0x13, {.page = 2, .x = 10, .y = 10, .count = 50}, true},
      {"past the right edge", "", 0x13, {.page = 0, .x = 300, .y = 0, .count = 21}, false},
      {"from left of the screen", "", 0x13, {.page = 0, .x = -1, .y = 0, .count = 5}, false},
      {"past the bottom",
       "",
       0x13,
       {.page = 0, .x = 0, .y = 190, .count = 11, .dx = 0, .dy = 1},
       false},
      {"a page past the last", "", 0x13, {.page = 8, .x = 0, .y = 0, .count = 5}, false},
      {"planar", "", 0x12, {.page = 0, .x = 0, .y = 0, .count = 16}, false},
      {"direct colour", "", 0x10E, {.page = 0, .x = 0, .y = 0, .count = 16}, false},
      {"text", "", 0x03, {.page = 0, .x = 0, .y = 0, .count = 16}, false},
  };
  constexpr uint32_t kVram = 4 * 65536;
  const auto start = [&](const Run& r) {
    SetUp();
    video().setMode(r.mode, true);
    for (uint32_t i = 0; i < 64000; ++i) setByte(r.mode, i, static_cast<uint8_t>(i * 7));
  };
  const auto vram = [&] {
    std::vector<uint8_t> bytes(kVram);
    for (uint32_t i = 0; i < kVram; ++i) bytes[i] = video().vramByte(i);
    return bytes;
  };
  for (const Run& r : runs) {
    SCOPED_TRACE(r.what);
    const pc::PixelRun& run = r.run;
    std::vector<uint8_t> colours(static_cast<size_t>(run.count));
    for (size_t i = 0; i < colours.size(); ++i) colours[i] = static_cast<uint8_t>(100 + i);
    // The calls one by one: what each 0Dh answers before the writes, then the writes.
    start(r);
    std::vector<uint8_t> answers;
    for (int32_t i = 0; i < run.count; ++i) {
      const auto x = static_cast<uint16_t>(run.x + i * run.dx);
      const auto y = static_cast<uint16_t>(run.y + i * run.dy);
      answers.push_back(pc::Low(call(0x0D00, pc::Word(run.page, 0), x, y).AX));
    }
    const std::vector<uint8_t> before = vram();
    for (int32_t i = 0; i < run.count; ++i) {
      call(pc::Word(0x0C, colours[static_cast<size_t>(i)]), pc::Word(run.page, 0),
           static_cast<uint16_t>(run.x + i * run.dx), static_cast<uint16_t>(run.y + i * run.dy));
    }
    const std::vector<uint8_t> byCalls = vram();
    start(r);
    std::vector<uint8_t> loaded(colours.size(), 0xEE);
    EXPECT_EQ(video().loadPixelRun(run, loaded.data()), r.taken);
    EXPECT_EQ(loaded, r.taken ? answers : std::vector<uint8_t>(colours.size(), 0xEE));
    EXPECT_EQ(video().storePixelRun(run, colours.data(), false), r.taken);
    EXPECT_TRUE(vram() == (r.taken ? byCalls : before));
    // One colour for every pixel.
    start(r);
    EXPECT_EQ(video().storePixelRun(run, colours.data(), true), r.taken);
    if (!r.taken) {
      EXPECT_TRUE(vram() == before);
    }
    for (int32_t i = 0; r.taken && i < run.count; ++i) {
      EXPECT_EQ(
          pc::Low(call(0x0D00, pc::Word(run.page, 0), static_cast<uint16_t>(run.x + i * run.dx),
                       static_cast<uint16_t>(run.y + i * run.dy))
                      .AX),
          colours[0]);
    }
  }
  useProfile((workDirectory() / "missing.profile").string());  // a bad profile
  ASSERT_TRUE(video().setMode(0x13, true));
  uint8_t byte = 5;
  EXPECT_FALSE(video().storePixelRun({.page = 0, .x = 0, .y = 0, .count = 1}, &byte, true));
  EXPECT_FALSE(video().loadPixelRun({.page = 0, .x = 0, .y = 0, .count = 1}, &byte));
  EXPECT_EQ(memory().read8(0xA000, 0), 0);
}

// A bad profile stops the program at its first video BIOS call, a pixel call too, even where
// a graphics mode was set without the BIOS.
TEST_F(PixelServicesTest, ABadProfileStopsThePixelCalls) {
  for (uint16_t ax : {0x0C05, 0x0D00}) {
    SCOPED_TRACE(ax);
    useProfile((workDirectory() / "missing.profile").string());
    ASSERT_TRUE(video().setMode(0x13, true));
    try {
      call(ax, 0, 1, 1);
      ADD_FAILURE() << "no stop";
    } catch (const pc::ProgramStop& stop) {
      EXPECT_EQ(stop.exitStatus(), 2);
    }
    EXPECT_EQ(memory().read8(0xA000, 321), 0);
  }
}

}  // namespace
