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
