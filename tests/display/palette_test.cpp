// SetPaletteEntry and ResetPalette.
#include "graphics/display/palette.h"
#include "graphics/display/screen_mode.h"
#include "machine/video/video_adapter.h"
#include "platform/core/standard_palette.h"
#include "tests/display/display_fixture.h"

namespace display_test {
namespace {

// Palette changes are checked in two ways: by the registers of the int 10h call they end in, and
// by the adapter's registers afterwards. Entering a mode starts the trace only after the mode set,
// so the mode's own calls are not in it. The last record is taken without a check for an empty
// trace, so a palette call must come first. Mode 14 leads to DAC calls, mode 15 to attribute
// register calls.
class PaletteTest : public DisplayTest {
 protected:
  void enter(float mode) {
    start("a", "none");
    vorpex::SetScreenMode(mode, 15, 0, 0);
    traceOn();
  }
  pc::RegisterSet lastCall() { return records().back().in; }
};

TEST_F(PaletteTest, DacEntriesAreLimitedInIndexAndComponent) {
  enter(14);
  struct Case {
    float index;
    int32_t color;
    uint16_t bx, dh, ch, cl;
  };
  // Red is the colour's low byte and goes to DH, green to CH and blue to CL, each limited to 63.
  // For entry 5, 63 * 65536 + 42 * 256 + 21 gives CL 63, CH 42 and DH 21. The index is limited to
  // 0 ... 255, and 8.5 rounds to the even 8.
  const Case cases[] = {
      {300, 0, 255, 0, 0, 0},
      {-2, 0, 0, 0, 0, 0},
      {5, 63 * 65536 + 42 * 256 + 21, 5, 21, 42, 63},
      {6, 200 * 256, 6, 0, 63, 0},
      {7, 200 + 200 * 65536 + (99 << 24), 7, 63, 0, 63},  // bits 24-31 are ignored
      {8.5f, 1, 8, 1, 0, 0},
  };
  for (const Case& c : cases) {
    vorpex::SetPaletteEntry(c.index, c.color);
    const pc::RegisterSet r = lastCall();
    EXPECT_EQ(r.AX, 0x1010);
    EXPECT_EQ(r.BX, c.bx) << c.index;
    EXPECT_EQ(r.DX >> 8, c.dh) << c.index;
    EXPECT_EQ(r.CX >> 8, c.ch) << c.index;
    EXPECT_EQ(r.CX & 0xFF, c.cl) << c.index;
  }
}

TEST_F(PaletteTest, SixteenColourEntriesSetAttributeRegisters) {
  enter(15);
  // BL holds the register, limited to 0 ... 15, and BH the value, limited to 0 ... 63: 20 and 5
  // give 050Fh. 10025h ends as 25h, not 63, so its bit 16 is dropped before the limit applies.
  const std::tuple<float, int32_t, uint16_t> cases[] = {
      {20, 5, 0x050F}, {3, 100, 0x3F03}, {-1, -4, 0x0000}, {2, 0x10025, 0x2502}};
  for (const auto& [index, color, bx] : cases) {
    vorpex::SetPaletteEntry(index, color);
    EXPECT_EQ(lastCall().AX, 0x1000);
    EXPECT_EQ(lastCall().BX, bx) << index;
  }
}

TEST_F(PaletteTest, ResetLoadsTheDefault256ColourSet) {
  enter(14);
  // Filling the DAC with white first shows that the reset really writes the entries expected to be
  // darker, the black ones at the end included.
  for (int i = 0; i < 256; ++i) vorpex::SetPaletteEntry(static_cast<float>(i), 0x3F3F3F);
  vorpex::ResetPalette();
  struct Entry {
    int index;
    uint8_t red, green, blue;
  };
  const Entry expected[] = {
      {0, 0, 0, 0},     {1, 0, 0, 42},    {6, 42, 21, 0},   {9, 21, 21, 63},   {15, 63, 63, 63},
      {16, 0, 0, 0},    {23, 24, 24, 24}, {31, 63, 63, 63}, {32, 0, 0, 63},    {36, 63, 0, 63},
      {40, 63, 0, 0},   {44, 63, 63, 0},  {48, 0, 63, 0},   {52, 0, 63, 63},   {55, 0, 16, 63},
      {57, 39, 31, 63}, {104, 0, 0, 28},  {176, 0, 0, 16},  {247, 11, 12, 16}, {248, 0, 0, 0},
      {255, 0, 0, 0},
  };
  for (const Entry& e : expected) {
    const auto dac = machine().video().dacRegister(static_cast<uint8_t>(e.index));
    EXPECT_EQ(dac.red, e.red) << e.index;
    EXPECT_EQ(dac.green, e.green) << e.index;
    EXPECT_EQ(dac.blue, e.blue) << e.index;
  }
}

TEST_F(PaletteTest, ResetLoadsTheSixteenColourRegistersAndOverscan) {
  enter(15);
  // Moves register 6 off its default, so that the last check can pass only if the reset restored
  // it.
  vorpex::SetPaletteEntry(6, 1);
  vorpex::ResetPalette();
  const pc::RegisterSet r = lastCall();
  EXPECT_EQ(r.AX, 0x1002);
  // Service 1002h takes its table at ES:DX, so the bytes are read from the machine's memory at the
  // address the call was given.
  const auto& table = pc::kDefaultPaletteRegisters;
  for (size_t i = 0; i < table.size(); ++i)
    EXPECT_EQ(machine().memory().read8(r.ES, static_cast<uint16_t>(r.DX + i)), table[i]) << i;
  EXPECT_EQ(machine().video().paletteRegister(6), 0x14);  // brown, not dark yellow
}

}  // namespace
}  // namespace display_test
