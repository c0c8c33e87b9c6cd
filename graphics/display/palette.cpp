#include "graphics/display/palette.h"

#include <array>

#include "graphics/display/interrupts.h"
#include "graphics/display/scratch_buffer.h"
#include "platform/core/convert.h"

namespace vorpex {

namespace {

constexpr uint16_t kDacTableBytes = 768;
constexpr uint8_t kDacMax = 63;

// The 16 palette registers and the overscan register of the 16-colour modes.
constexpr std::array<uint8_t, 17> kAttributeDefaults = {0x00, 0x01, 0x02, 0x03, 0x04, 0x05,
                                                        0x14, 0x07, 0x38, 0x39, 0x3A, 0x3B,
                                                        0x3C, 0x3D, 0x3E, 0x3F, 0x00};

// The default 256-colour DAC set: 16 EGA colours, a grey ramp, nine groups of 24 hues, black.
constexpr std::array<uint8_t, 16> kGreyRamp = {0,  5,  8,  11, 14, 17, 20, 24,
                                               28, 32, 36, 40, 45, 50, 56, 63};
// Each hue group runs through five levels from its low to its high value: an intensity (63,
// 28, 16) at three saturations.
constexpr std::array<std::array<uint8_t, 5>, 9> kHueLevels = {{{0, 16, 31, 47, 63},
                                                               {31, 39, 47, 55, 63},
                                                               {45, 49, 54, 58, 63},
                                                               {0, 7, 14, 21, 28},
                                                               {14, 17, 21, 24, 28},
                                                               {20, 22, 24, 26, 28},
                                                               {0, 4, 8, 12, 16},
                                                               {8, 10, 12, 14, 16},
                                                               {11, 12, 13, 15, 16}}};

// Level (0..4) of one colour component at hue step t (0..23, the component's rise at 0..4).
int HueLevel(int t) {
  t %= 24;
  if (t < 4) return t;
  if (t <= 12) return 4;
  if (t < 16) return 16 - t;
  return 0;
}

// The 24 hues go blue, magenta, red, yellow, green, cyan and back towards blue.
std::array<uint8_t, 3> HueColor(const std::array<uint8_t, 5>& levels, int step) {
  return {levels[HueLevel(step)], levels[HueLevel(step + 16)], levels[HueLevel(step + 8)]};
}

std::array<uint8_t, 3> EgaColor(int i) {
  const auto component = [i](int bit) {
    return static_cast<uint8_t>(((i & bit) ? 42 : 0) + ((i & 8) ? 21 : 0));
  };
  std::array<uint8_t, 3> rgb = {component(4), component(2), component(1)};
  if (i == 6) rgb[1] = 21;  // brown, not dark yellow
  return rgb;
}

std::array<uint8_t, 3> DefaultDacEntry(int i) {
  if (i < 16) return EgaColor(i);
  if (i < 32) return {kGreyRamp[i - 16], kGreyRamp[i - 16], kGreyRamp[i - 16]};
  if (i < 248) return HueColor(kHueLevels[(i - 32) / 24], (i - 32) % 24);
  return {0, 0, 0};
}

uint8_t Component(int32_t color, int shift) {
  const int32_t value = (color >> shift) & 0xFF;
  return static_cast<uint8_t>(value > kDacMax ? kDacMax : value);
}

}  // namespace

void SetPaletteEntry(float index, int32_t color) {
  GraphicsState& g = graphicsState;
  const int32_t last = (1 << pc::ToInt16(g.bitsPerPixel >= 8 ? 8 : g.bitsPerPixel)) - 1;
  int32_t entry = pc::ToInt16(index);
  if (entry < 0) entry = 0;
  if (entry > last) entry = last;
  if (g.bitsPerPixel >= 8) {
    g.inRegs.AX = 0x1010;
    g.inRegs.BX = static_cast<uint16_t>(entry);
    g.inRegs.DX = pc::Word(Component(color, 0), pc::Low(g.inRegs.DX));
    g.inRegs.CX = pc::Word(Component(color, 8), Component(color, 16));
  } else {
    int16_t value = static_cast<int16_t>(color & 0xFFFF);
    if (value > kDacMax) value = kDacMax;
    if (value < 0) value = 0;
    g.inRegs.AX = 0x1000;
    g.inRegs.BX = pc::Word(static_cast<uint8_t>(value), static_cast<uint8_t>(entry));
  }
  Interrupt(0x10);
}

void ResetPalette() {
  GraphicsState& g = graphicsState;
  ScratchBuffer table(kDacTableBytes);
  g.inRegs.ES = table.segment();
  g.inRegs.DX = table.offset();
  if (g.bitsPerPixel < 8) {
    for (uint16_t k = 0; k < kAttributeDefaults.size(); ++k)
      table.setByte(k, kAttributeDefaults[k]);
    g.inRegs.AX = 0x1002;
  } else {
    for (int i = 0; i < 256; ++i) {
      const auto rgb = DefaultDacEntry(i);
      for (int c = 0; c < 3; ++c) table.setByte(static_cast<uint16_t>(i * 3 + c), rgb[c]);
    }
    g.inRegs.AX = 0x1012;
    g.inRegs.BX = 0;
    g.inRegs.CX = 256;
  }
  Interrupt(0x10);
}

}  // namespace vorpex
