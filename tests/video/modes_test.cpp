#include <gtest/gtest.h>

#include <fstream>

#include "tests/video/video_fixture.h"

namespace {

using video_test::VideoTest;

class ModesTest : public VideoTest {
 protected:
  // BIOS numbers through 00h, VESA numbers through 4F02h.
  void setMode(uint16_t mode) {
    if (mode < 0x100) {
      int10(mode);
    } else {
      ASSERT_EQ(int10(0x4F02, mode).AX, 0x004F);
    }
  }
  void putPixel(uint8_t page, uint16_t x, uint16_t y, uint8_t colour) {
    int10(static_cast<uint16_t>(0x0C00 | colour), static_cast<uint16_t>(page << 8), x, y);
  }
  uint8_t getPixel(uint8_t page, uint16_t x, uint16_t y) {
    return static_cast<uint8_t>(int10(0x0D00, static_cast<uint16_t>(page << 8), x, y).AX);
  }
};

TEST_F(ModesTest, EveryModeSetKeepsTheBiosDataAreaCurrent) {
  struct Case {
    uint16_t mode;
    uint8_t biosByte;  // 0040:0049, and AL of 0Fh
    uint16_t columns, rows, charHeight, pageSize;
  };
  const Case cases[] = {
      {0x03, 0x03, 80, 25, 16, 4096},     {0x12, 0x12, 80, 30, 16, 0xFFFF},
      {0x13, 0x13, 40, 25, 8, 64000},     {0x101, 0x01, 80, 30, 16, 0xFFFF},
      {0x105, 0x05, 128, 48, 16, 0xFFFF}, {0x109, 0x09, 132, 25, 16, 6656},
      {0x10A, 0x0A, 132, 43, 8, 11520},   {0x10B, 0x0B, 132, 50, 8, 13312},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.mode);
    int10(0x0500 | 1);  // leave another page shown and the cursor elsewhere first
    int10(0x0200, 0, 0, 0x0305);
    setMode(c.mode);
    EXPECT_EQ(bda8(pc::kBdaVideoMode), c.biosByte);
    EXPECT_EQ(bda16(pc::kBdaColumns), c.columns);
    EXPECT_EQ(bda8(pc::kBdaRowsMinusOne), c.rows - 1);
    EXPECT_EQ(bda16(pc::kBdaCharHeight), c.charHeight);
    EXPECT_EQ(bda16(pc::kBdaPageSize), c.pageSize);
    EXPECT_EQ(bda8(pc::kBdaActivePage), 0);
    EXPECT_EQ(bda16(pc::kBdaCursorPositions), 0);
    const auto state = int10(0x0F00);
    EXPECT_EQ(state.AX, (c.columns << 8) | c.biosByte);
    EXPECT_EQ(state.BX >> 8, 0);
  }
}

TEST_F(ModesTest, UnknownBiosModeChangesNothing) {
  int10(0x0013);
  int10(0x0077);
  EXPECT_EQ(bda8(pc::kBdaVideoMode), 0x13);
  EXPECT_EQ(int10(0x4F03).BX, 0x13);
}

TEST_F(ModesTest, PixelsGoToThePageInBhAndShowPageSelectsTheVisibleOne) {
  for (uint16_t mode : {0x12, 0x13, 0x101, 0x102}) {
    SCOPED_TRACE(mode);
    setMode(mode);
    ASSERT_GT(video().pages(), 1);
    putPixel(1, 7, 5, 9);
    putPixel(0, 7, 5, 3);
    EXPECT_EQ(getPixel(1, 7, 5), 9);
    EXPECT_EQ(getPixel(0, 7, 5), 3);
    EXPECT_EQ(getPixel(0, 8, 5), 0);
    int10(0x0501);
    EXPECT_EQ(int10(0x0F00).BX >> 8, 1);
    EXPECT_EQ(bda8(pc::kBdaActivePage), 1);
    int10(0x0500 | video().pages());  // a page the mode lacks is not shown
    EXPECT_EQ(int10(0x0F00).BX >> 8, 1);
  }
}

TEST_F(ModesTest, PixelsOffTheScreenOrOnMissingPagesAreIgnored) {
  setMode(0x13);
  const uint8_t missing = video().pages();
  putPixel(0, 320, 0, 5);  // would be (0, 1) if the width were not checked
  putPixel(0, 0, 200, 5);
  putPixel(missing, 0, 0, 5);
  EXPECT_EQ(getPixel(0, 0, 1), 0);
  EXPECT_EQ(getPixel(missing, 0, 0), 0);
  EXPECT_EQ(getPixel(0, 319, 199), 0);
}

TEST_F(ModesTest, SixteenColourModesKeepFourBitsAndXorWithBit7) {
  setMode(0x12);
  putPixel(0, 1, 1, 0x3C);  // high bits are dropped
  EXPECT_EQ(getPixel(0, 1, 1), 0x0C);
  putPixel(0, 1, 1, 0x80 | 0x0A);
  EXPECT_EQ(getPixel(0, 1, 1), 0x0C ^ 0x0A);
  setMode(0x13);
  putPixel(0, 1, 1, 0x8A);  // 256 colours: bit 7 is colour
  EXPECT_EQ(getPixel(0, 1, 1), 0x8A);
}

TEST_F(ModesTest, TheCpuAndTheBiosSeeTheSamePixels) {
  setMode(0x13);
  memory().write8(0xA000, 10 * 320 + 4, 0x2B);
  EXPECT_EQ(getPixel(0, 4, 10), 0x2B);
  putPixel(0, 319, 199, 0x44);
  EXPECT_EQ(memory().read8(0xA000, 199 * 320 + 319), 0x44);

  // Planar: a CPU byte is eight pixels of plane 0..3 at once; reads give plane 0.
  setMode(0x12);
  memory().write8(0xA000, 80 * 2 + 1, 0xA0);  // row 2, pixels 8..15
  for (uint16_t x = 8; x < 16; ++x) EXPECT_EQ(getPixel(0, x, 2), x == 8 || x == 10 ? 15 : 0) << x;
  putPixel(0, 17, 2, 0x03);  // plane 0 set: bit 6 of byte 2
  putPixel(0, 18, 2, 0x02);  // plane 0 clear
  EXPECT_EQ(memory().read8(0xA000, 80 * 2 + 2), 0x40);
}

TEST_F(ModesTest, ModeSetClearsUnlessAskedToKeepMemory) {
  setMode(0x13);
  putPixel(0, 3, 3, 7);
  int10(0x0093);  // bit 7: keep video memory
  EXPECT_EQ(getPixel(0, 3, 3), 7);
  EXPECT_EQ(bda8(0x87) & 0x80, 0x80);
  int10(0x0013);
  EXPECT_EQ(getPixel(0, 3, 3), 0);
  EXPECT_EQ(bda8(0x87) & 0x80, 0);

  setMode(0x101);
  putPixel(0, 3, 3, 7);
  ASSERT_EQ(int10(0x4F02, 0x8101).AX, 0x004F);
  EXPECT_EQ(getPixel(0, 3, 3), 7);
  setMode(0x101);
  EXPECT_EQ(getPixel(0, 3, 3), 0);
}

// Every cell of every page a text mode offers is blank (a space, light grey on black) after the
// set, whatever the text buffer held; the pages of 132-column modes do not fill the buffer evenly.
TEST_F(ModesTest, ATextModeSetBlanksEveryCellOfEveryPage) {
  for (uint16_t mode : {0x03, 0x109, 0x10A}) {
    SCOPED_TRACE(mode);
    for (uint32_t i = 0; i < pc::kTextBufferBytes; ++i) memory().write8(0xB8000 + i, 0xAB);
    setMode(mode);
    ASSERT_GT(video().pages(), 1);
    for (uint8_t page = 0; page < video().pages(); ++page) {
      int10(0x0500 | page);
      const uint32_t start = 0xB8000 + bda16(pc::kBdaPageOffset);
      for (uint32_t i = 0; i < bda16(pc::kBdaPageSize); i += 2) {
        ASSERT_EQ(memory().read8(start + i), ' ') << "page " << int{page} << " at " << i;
        ASSERT_EQ(memory().read8(start + i + 1), 0x07) << "page " << int{page} << " at " << i;
      }
    }
  }
}

TEST_F(ModesTest, ModesThatDoNotFitVideoMemoryAreRefused) {
  const auto path = workDirectory() / "small.profile";
  std::ofstream(path) << "vram_kb = 512\n";
  useProfile(path.string());
  EXPECT_EQ(int10(0x4F02, 0x103).AX, 0x004F);  // 800 x 600 x 8 = 480000 bytes
  EXPECT_EQ(int10(0x4F02, 0x105).AX, 0x014F);  // 1024 x 768 does not fit
  EXPECT_EQ(int10(0x4F03).BX, 0x103);
  ASSERT_EQ(int10(0x4F01, 0, 0x105, 0, dataSegment(), kBufferOffset).AX, 0x004F);
  EXPECT_EQ(buf16(0) & 1, 0);  // listed but not supported
}

}  // namespace
