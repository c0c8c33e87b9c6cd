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

  // What setting the positions 0, 1, ... limit one after another (each as the driver takes
  // it, a signed 16-bit word) and reading each back finds: how many read back as set (compared
  // as 16-bit words) and the last that did (-1: none). The pointer ends where the last setting
  // leaves it. Counted, not stepped: below the minimum and above the maximum the pointer stays
  // at the limit, one reading each; between them a position reads back as set exactly when it
  // lies on the grid.
  struct Readings {
    int32_t count = 0;
    int32_t largest = -1;
  };
  Readings readBackUpTo(uint16_t limit) {
    Readings found;
    const int32_t top = limit;
    readBackAlong(0, std::min(top, 0x7FFF), 0, found);
    readBackAlong(0x8000 - 0x10000, top - 0x10000, 0x10000, found);  // words 8000h up: negative
    setPosition(static_cast<int16_t>(limit));
    return found;
  }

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
  // readBackUpTo for the positions first ... last (none when last < first), each set as the
  // word position + word: the pointer's reading at a limit once for the positions beyond it,
  // and the grid points between the limits.
  void readBackAlong(int32_t first, int32_t last, int32_t word, Readings& found) {
    const auto readingAtLimit = [&](int32_t limit, int32_t from, int32_t to) {
      if (from > to) return;
      setPosition(limit);
      const int32_t read = reported();
      if (read >= from && read <= to) found = {found.count + 1, read + word};
    };
    readingAtLimit(min_, first, std::min(last, min_ - 1));
    const int32_t low = std::max(first, min_);
    const int32_t high = std::min(last, max_);
    const int32_t lowOnGrid = low == FloorToGrid(low) ? low : FloorToGrid(low) + grid_;
    const int32_t highOnGrid = FloorToGrid(high);
    if (low <= high && lowOnGrid <= highOnGrid)
      found = {found.count + (highOnGrid - lowOnGrid) / grid_ + 1, highOnGrid + word};
    readingAtLimit(max_, std::max(first, max_ + 1), last);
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
