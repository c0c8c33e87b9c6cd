// What every dump shares: the screen rectangle it prints and the dot rule that reads it.
#pragma once

#include <cstdint>
#include <string_view>

namespace vorpex::printer_detail {

// A rectangle in absolute screen pixels, both ends included, left <= right, top <= bottom,
// with the video page word for the BIOS pixel reads.
struct ScreenRegion {
  int16_t left;
  int16_t right;
  int16_t top;
  int16_t bottom;
  uint16_t pageWord;  // BX from video BIOS function 0Fh (BH = active page)
};

// Asks the BIOS for the page word, then rounds the viewport-relative corners to absolute
// pixels, orders them and keeps the part that lies on the screen. A rectangle wholly off the
// screen gives the empty region (0, 0) to (-1, -1): no rows, no columns.
ScreenRegion TakeScreenRegion(float x1, float y1, float x2, float y2);

// 1 when the colour index of the pixel (on the screen) is not 0, read through the pixel road's
// way of the mode.
int Dot(const ScreenRegion& region, int32_t x, int32_t y);

// The byte of up to eight dots starting at (x, y) and stepping by (dx, dy): the first dot in
// bit 7, dots past `count` left 0.
uint8_t DotByte(const ScreenRegion& region, int32_t x, int32_t y, int32_t dx, int32_t dy,
                int32_t count);

// Sets the printer device's line width to 255, so the text channel inserts no line ends.
void OpenTextChannel();
// Writes the bytes to the printer's text channel.
void WriteText(std::string_view text);
// The form feed that ends a dump when formFeed rounds to 1.
void EndPage(float formFeed);

}  // namespace vorpex::printer_detail
