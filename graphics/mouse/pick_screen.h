// Pixel access for the cross-hair and the rubber band: absolute coordinates, straight into
// banked video memory when directAccess is on, else through video BIOS 0Dh/0Ch on the page
// that BIOS function 0Fh reported when the pick began. Positions off the screen are neither
// read nor written, so an arm reaching past an edge cannot touch another row.
#pragma once

#include <cstdint>

namespace vorpex {

class PickScreen {
 public:
  PickScreen();  // asks the BIOS for the video page word (int 10h, 0F00h)

  bool onScreen(int32_t x, int32_t y) const;
  // The colour at (x, y); 0 off the screen.
  int16_t read(int32_t x, int32_t y) const;
  void write(int32_t x, int32_t y, int16_t color) const;

 private:
  uint16_t pageWord_;  // BX from 0Fh: BH = active page
};

}  // namespace vorpex
