// A run of video BIOS pixel calls (int 10h 0Ch or 0Dh) on one page, as one record: the calls'
// effect on video memory can then be had in one step where no one sees the calls themselves.
#pragma once

#include <cstdint>

namespace pc {

// count pixels of a page, the first at (x, y) and each next one (dx, dy) further on; CX and DX
// of the calls are the low words of the pixels' x and y.
struct PixelRun {
  uint8_t page = 0;
  int32_t x = 0;
  int32_t y = 0;
  int32_t count = 0;
  int32_t dx = 1;
  int32_t dy = 0;
};

}  // namespace pc
