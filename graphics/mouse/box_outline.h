// The rubber band's outline from the anchor (ax, ay) to a corner (qx, qy): the anchor's column
// from the anchor to the corner's row, the corner's row to the corner, the corner's column back
// to the anchor's row, the anchor's row back towards the anchor.
#pragma once

#include <cstdint>
#include <cstdlib>

namespace vorpex {

// Calls visit(x, y, slot, first) for each pixel of the walk, slot counting from 1. A pixel met
// a second time in the same walk (the corner on the anchor's column or row, where two sides run
// over each other) gets first = the slot of its first visit; otherwise first = slot.
template <class Visit>
void WalkOutline(int32_t ax, int32_t ay, int32_t qx, int32_t qy, Visit visit) {
  const int32_t sx = qx < ax ? -1 : 1;
  const int32_t sy = qy < ay ? -1 : 1;
  int32_t slot = 1;
  // One side: a counted loop from start to end by step, empty when start lies beyond end.
  auto side = [&](int32_t start, int32_t end, int32_t step, auto at, auto firstSlot) {
    for (int32_t v = start; step > 0 ? v <= end : v >= end; v += step, ++slot) {
      const auto [x, y] = at(v);
      visit(x, y, slot, firstSlot(v));
    }
  };
  struct Point {
    int32_t x, y;
  };
  const auto own = [&](int32_t) { return slot; };
  side(
      ay, qy, sy,
      [&](int32_t v) {
        return Point{ax, v};
      },
      own);
  side(
      ax + sx, qx, sx,
      [&](int32_t h) {
        return Point{h, qy};
      },
      own);
  // With qx = ax this column is the anchor's column again: (ax, v) was slot |v - ay| + 1.
  side(
      qy - sy, ay, -sy,
      [&](int32_t v) {
        return Point{qx, v};
      },
      [&](int32_t v) { return qx == ax ? std::abs(v - ay) + 1 : slot; });
  // With qy = ay this row is the corner's row again: (h, ay) was slot |h - ax| + 1.
  side(
      qx - sx, ax + sx, -sx,
      [&](int32_t h) {
        return Point{h, ay};
      },
      [&](int32_t h) { return qy == ay ? std::abs(h - ax) + 1 : slot; });
}

}  // namespace vorpex
