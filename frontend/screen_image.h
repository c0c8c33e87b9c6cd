// The visible page as the monitor shows it (the video adapter's picture of it), one 32-bit
// value per pixel as the front ends draw it.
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

// The current mode as a person names it: "800 × 600, 256 colours", "80 × 25 text".
std::string ModeTitle(Machine& machine);

}  // namespace pc
