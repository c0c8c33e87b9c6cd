// One axis of the mouse driver's pointer: position, limits, grid, mickey ratio and the motion
// counter, in driver units.
#pragma once

#include <algorithm>
#include <cstdint>

namespace pc {

class MouseAxis {
 public:
  // Power-on or driver reset: limits 0 ... max, the pointer in the middle, motion cleared.
  void reset(int32_t grid, int32_t max, int32_t mickeysPer8) {
    grid_ = grid;
    gridMask_ = (grid & (grid - 1)) == 0 ? -grid : 0;
    mickeysPer8_ = mickeysPer8;
    min_ = 0;
    max_ = max;
    position_ = (max + 1) / 2;
    remainder_ = 0;
    motion_ = 0;
  }

  // The position as the driver reports it: on the grid, inside the limits when a grid point
  // lies inside them.
  int16_t reported() const {
    const int32_t snapped = gridMask_ != 0 ? position_ & gridMask_ : FloorToGrid(position_);
    if (snapped >= min_) return static_cast<int16_t>(snapped);
    const int32_t up = snapped + grid_;
    return static_cast<int16_t>(up <= max_ ? up : snapped);
  }

  void setPosition(int32_t v) { position_ = std::clamp(v, min_, max_); }

  // The limits: the mode's range after a reset, or those the program set.
  int32_t minimum() const { return min_; }
  int32_t maximum() const { return max_; }

  // New limits (given either way round); the pointer is brought inside them.
  void setLimits(int32_t a, int32_t b) {
    min_ = std::min(a, b);
    max_ = std::max(a, b);
    setPosition(position_);
  }

  // Motion by mickeys: counted in full, and turned into driver units by the mickey ratio.
  void moveMickeys(int32_t mickeys) {
    count(mickeys);
    const int64_t eighths = static_cast<int64_t>(mickeys) * 8 + remainder_;
    int64_t units = eighths / mickeysPer8_;
    if (eighths % mickeysPer8_ != 0 && eighths < 0) --units;
    remainder_ = static_cast<int32_t>(eighths - units * mickeysPer8_);
    setPosition(static_cast<int32_t>(std::clamp<int64_t>(position_ + units, INT32_MIN, INT32_MAX)));
  }

  // Motion to a position: counted as the mickeys that would have carried the pointer there.
  void moveTo(int32_t v) {
    count(static_cast<int32_t>((static_cast<int64_t>(v) - position_) * mickeysPer8_ / 8));
    remainder_ = 0;
    setPosition(v);
  }

  // Mickeys since the last call, as a signed 16-bit count; the call clears it.
  int16_t takeMotion() {
    const int16_t m = motion_;
    motion_ = 0;
    return m;
  }

 private:
  int32_t FloorToGrid(int32_t v) const {
    int32_t q = v / grid_;
    if (v % grid_ != 0 && v < 0) --q;
    return q * grid_;
  }
  void count(int32_t mickeys) {
    motion_ = static_cast<int16_t>(static_cast<uint16_t>(motion_ + mickeys));
  }

  int32_t grid_ = 1;
  // -grid_ where grid_ is a power of two (then v & mask is v floored to the grid, negative v
  // too), else 0. A position is read back on every pointer query: this spares two divisions.
  int32_t gridMask_ = -1;
  int32_t mickeysPer8_ = 8;
  int32_t min_ = 0;
  int32_t max_ = 0;
  int32_t position_ = 0;
  int32_t remainder_ = 0;  // eighths of a mickey ratio not yet turned into a unit
  int16_t motion_ = 0;
};

}  // namespace pc
