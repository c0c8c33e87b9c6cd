/*
 * Checks the picture CaptureScreen takes of the video adapter, and the title ModeTitle gives a
 * mode. The capture tests draw through the adapter on a fresh machine, capture, and compare pixels
 * with colours that Expected works out from DAC entries. Text is compared with the glyphs read
 * from the machine's own memory.
 */
#include "frontend/screen_image.h"

#include <gtest/gtest.h>

#include <cmath>

#include "machine/video/video_adapter.h"
#include "platform/core/memory.h"
#include "tests/support/test_terminal.h"

namespace {

using testing_support::TestMachine;

// A DAC colour on the host's scale: v * 255 / 63, rounded.
uint32_t Expected(pc::DacColour c) {
  // Full intensity 63 gives 255, 21 gives 85, and 1 gives 4.05, rounded to 4.
  const auto scale = [](uint8_t v) { return static_cast<uint32_t>(std::lround(v * 255.0 / 63.0)); };
  return scale(c.red) << 16 | scale(c.green) << 8 | scale(c.blue);
}

TEST(ScreenImageTest, PixelsGoThroughTheDacAndIn16ColourModesThroughThePaletteRegisters) {
  struct Case {
    const char* what;
    uint16_t mode;
    uint8_t pixel;     // the colour written
    uint8_t dacIndex;  // the DAC entry that should show it
    uint32_t width, height;
  };
  const std::vector<Case> cases = {
      {"256 colours", 0x13, 200, 200, 320, 200},
      {"16 colours", 0x12, 2, 0x3C, 640, 480},  // palette register 2 is set to 3Ch below
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TestMachine t;
    pc::VideoAdapter& video = t.machine.video();
    video.setMode(c.mode, true);
    // Set in both cases, but it matters only in mode 12h, where pixel 2 must show DAC entry 3Ch.
    // In mode 13h pixel 200 goes straight to entry 200.
    video.setPaletteRegister(2, 0x3C);
    // Three different channels, so a swap of red, green and blue would show: the pixel must be
    // FF5504h.
    const pc::DacColour colour{63, 21, 1};
    video.setDacRegister(c.dacIndex, colour);
    video.writePixel(0, 7, 5, c.pixel);
    pc::ScreenImage image;
    pc::CaptureScreen(t.machine, image);
    ASSERT_EQ(image.width, c.width);
    ASSERT_EQ(image.height, c.height);
    EXPECT_EQ(image.at(7, 5), Expected(colour));
    // The neighbour was not written and must still show colour 0.
    EXPECT_EQ(image.at(8, 5), Expected(video.dacRegister(video.paletteRegister(0))));
  }
}

TEST(ScreenImageTest, TheShownPageIsCaptured) {
  TestMachine t;
  pc::VideoAdapter& video = t.machine.video();
  video.setMode(0x12, true);
  ASSERT_GT(video.pages(), 1);
  // Page 1 is written while page 0 is shown, so the first capture must stay black and only the one
  // after showPage may be white.
  video.writePixel(1, 0, 0, 15);
  pc::ScreenImage image;
  pc::CaptureScreen(t.machine, image);
  EXPECT_EQ(image.at(0, 0), 0u);
  video.showPage(1);
  pc::CaptureScreen(t.machine, image);
  EXPECT_EQ(image.at(0, 0), 0xFFFFFFu);
}

TEST(ScreenImageTest, TextCellsAreDrawnThroughTheFontInkAndPaperFromTheAttribute) {
  TestMachine t;
  pc::VideoAdapter& video = t.machine.video();
  ASSERT_TRUE(video.mode().isText());
  // 'A' yellow on blue in cell (0, 0); 'B' in cell (2, 1) with bit 7 set, which blinks and
  // leaves the paper blue.
  video.writeString(0, 0x1E, 0, 0, std::vector<uint8_t>{'A'}, false, false);
  // 9Eh is 80h + 1Eh: ink 14 on paper 1, as for the 'A'. The call takes the row before the column.
  video.writeString(0, 0x9E, 1, 2, std::vector<uint8_t>{'B'}, false, false);
  // An attribute's colour reaches the DAC through its palette register.
  const auto colour = [&](uint8_t c) {
    return Expected(video.dacRegister(video.paletteRegister(c)));
  };
  // The 8x16 glyphs as the video ROM holds them (segment C000h, offset 1A00h).
  const auto fontRow = [&](uint8_t ch, uint32_t line) {
    // Each glyph takes 16 bytes, one a line: 'A' (65) starts 1040 bytes into the font.
    return t.machine.memory().read8(pc::Linear(0xC000, 0x1A00) + ch * 16 + line);
  };
  ASSERT_NE(fontRow('A', 5), 0);  // the glyphs have ink, so both colours get compared
  pc::ScreenImage image;
  pc::CaptureScreen(t.machine, image);
  ASSERT_EQ(image.width, 640u);
  ASSERT_EQ(image.height, 400u);
  int mismatches = 0;
  for (const auto& [ch, column, row] : {std::tuple{'A', 0u, 0u}, std::tuple{'B', 2u, 1u}}) {
    for (uint32_t line = 0; line < 16; ++line)
      for (uint32_t bit = 0; bit < 8; ++bit) {
        // The highest bit is the leftmost pixel: bit 0 tests 80h, bit 7 tests 01h. The 'B' in
        // column 2, row 1 starts at pixel (16, 16).
        const uint32_t expected = colour(fontRow(ch, line) & (0x80 >> bit) ? 14 : 1);
        mismatches += image.at(column * 8 + bit, row * 16 + line) != expected;
      }
  }
  EXPECT_EQ(mismatches, 0);
}

// The first title is read before any mode is set, so it also pins the machine's starting mode.
TEST(ScreenImageTest, ModeTitleNamesSizeAndColours) {
  TestMachine t;
  EXPECT_EQ(pc::ModeTitle(t.machine), "80 \u00D7 25 text");
  for (const auto& [number, title] : {std::pair{0x12, "640 \u00D7 480, 16 colours"},
                                      std::pair{0x101, "640 \u00D7 480, 256 colours"},
                                      std::pair{0x111, "640 \u00D7 480, 65536 colours"}}) {
    t.machine.video().setMode(static_cast<uint16_t>(number), true);
    EXPECT_EQ(pc::ModeTitle(t.machine), title) << number;
  }
}

}  // namespace
