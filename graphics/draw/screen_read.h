// Reads screen pixels at absolute coordinates for the operations that combine with or capture
// the screen: straight from video memory, or through the video BIOS read-pixel function.
#pragma once

#include <cstdint>

namespace vorpex {

// A screen rectangle in absolute pixels.
struct ScreenRect {
  int16_t left;
  int16_t top;
  int16_t width;  // 16-bit as the callers count it; a rectangle too wide for it is empty
  int16_t height;
};

// The rectangle with the viewport-relative corners (x1, y1) and (x2, y2), in any order.
ScreenRect CaptureRect(float x1, float y1, float x2, float y2);

class ScreenReader {
 public:
  // direct: read through ReadBankedPixel; otherwise BIOS 0Dh on graphicsState.page.
  explicit ScreenReader(bool direct);
  // The colour at absolute (x, y); 0 for a position off the screen, which is not read.
  int16_t read(int32_t x, int32_t y) const;

 private:
  bool direct_;
  uint16_t pageWord_;  // BX of the BIOS read: the page in BH
};

}  // namespace vorpex
