#include <gtest/gtest.h>

#include <array>

#include "platform/core/standard_palette.h"
#include "platform/platform.h"
#include "tests/video/video_fixture.h"

namespace {

using video_test::VideoTest;

class PaletteTest : public VideoTest {
 protected:
  std::array<uint8_t, 3> readDac(uint8_t index) {
    pc::OutPort(0x3C7, index);
    return {pc::InPort(0x3C9), pc::InPort(0x3C9), pc::InPort(0x3C9)};
  }
  void writeDac(uint8_t index, std::array<uint8_t, 3> rgb) {
    pc::OutPort(0x3C8, index);
    for (uint8_t v : rgb) pc::OutPort(0x3C9, v);
  }
  using Rgb = std::array<uint8_t, 3>;
};

TEST_F(PaletteTest, Mode101hLoadsTheStandard256ColourPalette) {
  ASSERT_EQ(int10(0x4F02, 0x101).AX, 0x004F);
  EXPECT_EQ(readDac(6), (Rgb{42, 21, 0}));
  EXPECT_EQ(readDac(31), (Rgb{63, 63, 63}));
  for (int i = 248; i < 256; ++i) EXPECT_EQ(readDac(static_cast<uint8_t>(i)), (Rgb{0, 0, 0})) << i;
  // The EGA colours, the ends of the grey ramp, and the hue walk of the first and last group.
  EXPECT_EQ(readDac(1), (Rgb{0, 0, 42}));
  EXPECT_EQ(readDac(14), (Rgb{63, 63, 21}));
  EXPECT_EQ(readDac(16), (Rgb{0, 0, 0}));
  EXPECT_EQ(readDac(32), (Rgb{0, 0, 63}));   // blue
  EXPECT_EQ(readDac(36), (Rgb{63, 0, 63}));  // magenta
  EXPECT_EQ(readDac(40), (Rgb{63, 0, 0}));   // red
  EXPECT_EQ(readDac(44), (Rgb{63, 63, 0}));  // yellow
  EXPECT_EQ(readDac(48), (Rgb{0, 63, 0}));   // green
  EXPECT_EQ(readDac(52), (Rgb{0, 63, 63}));  // cyan
  EXPECT_EQ(readDac(55), (Rgb{0, 16, 63}));
  EXPECT_EQ(readDac(56), (Rgb{31, 31, 63}));   // second group: less saturated
  EXPECT_EQ(readDac(104), (Rgb{0, 0, 28}));    // fourth group: intensity 28
  EXPECT_EQ(readDac(176), (Rgb{0, 0, 16}));    // seventh group: intensity 16
  EXPECT_EQ(readDac(247), (Rgb{11, 12, 16}));  // the last of the ninth group
}

TEST_F(PaletteTest, Bit3OfVideoControlKeepsThePaletteAcrossAModeSet) {
  ASSERT_EQ(int10(0x4F02, 0x101).AX, 0x004F);
  writeDac(6, {1, 2, 3});
  memory().write8(pc::kBiosDataSegment, pc::kBdaVideoControl,
                  static_cast<uint8_t>(bda8(pc::kBdaVideoControl) | 0x08));
  ASSERT_EQ(int10(0x4F02, 0x101).AX, 0x004F);
  EXPECT_EQ(readDac(6), (Rgb{1, 2, 3}));
  memory().write8(pc::kBiosDataSegment, pc::kBdaVideoControl,
                  static_cast<uint8_t>(bda8(pc::kBdaVideoControl) & ~0x08));
  int10(0x0013);
  EXPECT_EQ(readDac(6), (Rgb{42, 21, 0}));
}

TEST_F(PaletteTest, DacPortsAdvanceAfterEveryThirdAccessAndWrap) {
  writeDac(10, {1, 2, 3});
  pc::OutPort(0x3C9, 4);  // the index moved on to 11
  pc::OutPort(0x3C9, 5);
  pc::OutPort(0x3C9, 70);  // cut to six bits
  EXPECT_EQ(pc::InPort(0x3C8), 12);
  EXPECT_EQ(pc::InPort(0x3C7), 0);  // write state
  EXPECT_EQ(readDac(10), (Rgb{1, 2, 3}));
  EXPECT_EQ(readDac(11), (Rgb{4, 5, 70 & 63}));
  EXPECT_EQ(pc::InPort(0x3C7), 3);  // read state
  writeDac(255, {9, 9, 9});
  writeDac(0, {8, 8, 8});
  pc::OutPort(0x3C7, 255);
  for (int i = 0; i < 3; ++i) pc::InPort(0x3C9);
  EXPECT_EQ(pc::InPort(0x3C9), 8);  // after 255 comes 0
  // A new index starts the component count again.
  pc::OutPort(0x3C8, 20);
  pc::OutPort(0x3C9, 33);
  pc::OutPort(0x3C8, 21);
  for (uint8_t v : {7, 6, 5}) pc::OutPort(0x3C9, v);
  EXPECT_EQ(readDac(21), (Rgb{7, 6, 5}));
}

TEST_F(PaletteTest, BiosDacAndPaletteRegisterFunctions) {
  int10(0x1010, 77, 0x2A3F, 0x1500);  // DH red, CH green, CL blue
  EXPECT_EQ(readDac(77), (Rgb{0x15, 0x2A, 0x3F}));
  const auto r = int10(0x1015, 77);
  EXPECT_EQ(r.DX >> 8, 0x15);
  EXPECT_EQ(r.CX, 0x2A3F);

  const uint8_t table[] = {1, 2, 3, 4, 5, 6, 7, 8, 9};
  for (int i = 0; i < 9; ++i) memory().write8(dataSegment(), kBufferOffset + i, table[i]);
  int10(0x1012, 254, 3, kBufferOffset, dataSegment());  // 254, 255, then 0
  EXPECT_EQ(readDac(254), (Rgb{1, 2, 3}));
  EXPECT_EQ(readDac(255), (Rgb{4, 5, 6}));
  EXPECT_EQ(readDac(0), (Rgb{7, 8, 9}));

  int10(0x1000, 0x2A05);  // register 5 = 2Ah
  EXPECT_EQ(int10(0x1007, 5).BX >> 8, 0x2A);
  for (int i = 0; i < 17; ++i) memory().write8(dataSegment(), kBufferOffset + i, 0x3F - i);
  int10(0x1002, 0, 0, kBufferOffset, dataSegment());
  EXPECT_EQ(int10(0x1007, 0).BX >> 8, 0x3F);
  EXPECT_EQ(int10(0x1007, 15).BX >> 8, 0x3F - 15);
  EXPECT_EQ(int10(0x1007, 0x11).BX >> 8, 0x3F - 16);  // overscan
  // The attribute port: index, then data; reading 3DAh returns to the index.
  pc::InPort(0x3DA);
  pc::OutPort(0x3C0, 3);
  pc::OutPort(0x3C0, 0x11);
  EXPECT_EQ(int10(0x1007, 3).BX >> 8, 0x11);
}

TEST_F(PaletteTest, SixteenColourModesLoadTheEgaDefaults) {
  int10(0x0012);
  for (uint8_t i = 0; i < 16; ++i) {
    EXPECT_EQ(int10(0x1007, i).BX >> 8, pc::kDefaultPaletteRegisters[i]) << int{i};
  }
  EXPECT_EQ(int10(0x1007, 6).BX >> 8, 0x14);  // brown, not dark yellow
  // EGA colour codes: bits 0-2 blue, green, red at 42; bits 3-5 at 21.
  EXPECT_EQ(readDac(0x14), (Rgb{42, 21, 0}));
  EXPECT_EQ(readDac(0x3F), (Rgb{63, 63, 63}));
  EXPECT_EQ(readDac(0x09), (Rgb{0, 0, 63}));
}

}  // namespace
