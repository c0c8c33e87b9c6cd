// The picture a monitor would show: the visible page of the current mode through the attribute
// palette and the DAC, text modes drawn cell by cell through the ROM font of the mode.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace pc {

class Machine;

struct ScreenImage {
  uint32_t width = 0;
  uint32_t height = 0;
  std::vector<uint32_t> pixels;  // 0x00RRGGBB, rows top to bottom

  uint32_t at(uint32_t x, uint32_t y) const { return pixels[y * width + x]; }
};

// Fills image with the visible page (its buffer is reused between calls).
void CaptureScreen(Machine& machine, ScreenImage& image);

// A DAC intensity (0..63) on the 0..255 scale of the host.
constexpr uint8_t DacTo8Bit(uint8_t intensity) {
  return static_cast<uint8_t>((intensity * 255 + 31) / 63);
}

// The current mode as a window title names it: "mode 13h, 320x200".
std::string ModeTitle(Machine& machine);

}  // namespace pc
