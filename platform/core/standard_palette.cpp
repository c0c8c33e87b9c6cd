#include "platform/core/standard_palette.h"

namespace pc {

namespace {

// Level 0..4 of one component at hue position p (0..23) of a group: the walk goes from blue
// over magenta, red, yellow, green and cyan back to blue, one component moving per step.
int HueLevel(int p) {
  p = (p + 24) % 24;
  if (p < 4) return p;
  if (p < 12) return 4;
  if (p < 16) return 16 - p;
  return 0;
}

std::array<Rgb6, 256> MakeStandardVgaDac() {
  std::array<Rgb6, 256> t{};
  for (int i = 0; i < 16; ++i) t[i] = EgaRgb(kDefaultPaletteRegisters[i]);
  static constexpr std::array<uint8_t, 16> kGreys{0,  5,  8,  11, 14, 17, 20, 24,
                                                  28, 32, 36, 40, 45, 50, 56, 63};
  for (int i = 0; i < 16; ++i) t[16 + i] = {kGreys[i], kGreys[i], kGreys[i]};
  // The five levels of each group: intensity 63, 28 and 16, each at high, medium, low saturation.
  static constexpr std::array<std::array<uint8_t, 5>, 9> kLevels{{
      {0, 16, 31, 47, 63},
      {31, 39, 47, 55, 63},
      {45, 49, 54, 58, 63},
      {0, 7, 14, 21, 28},
      {14, 17, 21, 24, 28},
      {20, 22, 24, 26, 28},
      {0, 4, 8, 12, 16},
      {8, 10, 12, 14, 16},
      {11, 12, 13, 15, 16},
  }};
  int index = 32;
  for (const auto& levels : kLevels) {
    for (int p = 0; p < 24; ++p) {
      t[index++] = {levels[HueLevel(p)], levels[HueLevel(p - 8)], levels[HueLevel(p - 16)]};
    }
  }
  return t;  // 248..255 stay black
}

}  // namespace

Rgb6 EgaRgb(uint8_t code) {
  auto component = [code](int primaryBit, int secondaryBit) {
    return static_cast<uint8_t>(((code >> primaryBit) & 1) * 42 +
                                ((code >> secondaryBit) & 1) * 21);
  };
  return {component(2, 5), component(1, 4), component(0, 3)};
}

const std::array<Rgb6, 256>& StandardVgaDac() {
  static const std::array<Rgb6, 256> table = MakeStandardVgaDac();
  return table;
}

}  // namespace pc
