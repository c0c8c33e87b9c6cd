// The software cross-hair of the picking operations: 34 saved pixels under two 17-pixel arms,
// drawn where the pointer is and moved along with it.
#pragma once

#include <array>
#include <cstdint>

#include "graphics/mouse/pick_screen.h"

namespace vorpex {

class CrossHair {
 public:
  // Start of a pick: the video page, the pointer placed where the last pick ended (or near the
  // centre of the range after a reset), read back, the pixels under it saved but nothing drawn,
  // the motion counters cleared.
  CrossHair();

  // One pass while waiting: read the pointer, move the cross-hair when the mouse moved in the
  // previous pass (always in the first), and take the motion of this pass.
  void follow();

  // End of a pick: the last pointer position kept for the next pick, the pixels put back.
  void finish();

 private:
  void readPointer();
  void save();
  void draw() const;
  void restore() const;

  PickScreen screen_;
  std::array<int16_t, 34> under_{};  // horizontal arm left to right, then vertical top to bottom
  int16_t cx_ = 0, cy_ = 0;          // centre as last saved and drawn
  int16_t newX_ = 0, newY_ = 0;      // pointer as last read
  float moved_ = 1;
};

}  // namespace vorpex
