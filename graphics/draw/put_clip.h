// Which pixels of a put can still show when the put is done, so that a put whose buffer header
// asks for far more than the screen does no more work than the screen allows, with the same
// result.
//
// While clipOff is 0 SetPixel moves every point onto the viewport's nearest edge, so along each
// axis the points before the viewport all land on its first line and those after it on its
// last. Of the points before it only the last one can show: the line is written again at once,
// by the next point. Of those after it only the put's last point can show: it writes the line
// last. Every screen read of a combining action lies at an unmoved point, outside the viewport
// for those skipped, where no point of the put writes. With clipOff set nothing is moved, and
// only points on the screen are drawn.
//
// A put of up to kEveryPointUpTo points, as large as any real picture, goes point by point in
// full, so that its interrupt trace and bank moves are those of the rule; beyond that the
// points that cannot show are left out, which leaves the same screen with a shorter trace.
#pragma once

#include <cstdint>

#include "graphics/display/graphics_state.h"
#include "platform/core/convert.h"

namespace vorpex {

class PutClip {
 public:
  static constexpr int64_t kEveryPointUpTo = int64_t{1} << 21;

  // Whether a put of width x height points leaves out those that cannot show.
  static bool Needed(int64_t width, int64_t height) { return width * height > kEveryPointUpTo; }

  // Along x (horizontal) or y, from the state at the start of a put of width x height points.
  static PutClip Across(int64_t width, int64_t height) {
    const GraphicsState& g = graphicsState;
    return g.clipOff == 0 ? PutClip(g.viewX1, g.viewX1, g.viewX2, true, Needed(width, height))
                          : PutClip(g.viewX1, 0, g.maxX, false, Needed(width, height));
  }
  static PutClip Down(int64_t width, int64_t height) {
    const GraphicsState& g = graphicsState;
    return g.clipOff == 0 ? PutClip(g.viewY1, g.viewY1, g.viewY2, true, Needed(width, height))
                          : PutClip(g.viewY1, 0, g.maxY, false, Needed(width, height));
  }

  // Whether the point at viewport-relative position `at` is drawn; `next` is the position of
  // the put's next point along the axis, and `last` tells that there is none.
  bool shows(float at, float next, bool last) const {
    if (!clipping_) return true;
    const int32_t p = pc::ToInt32(at + origin_);
    if (p >= low_ && p <= high_) return true;
    if (!moved_) return false;
    if (p > high_) return last;
    return last || pc::ToInt32(next + origin_) >= low_;
  }

 private:
  PutClip(float origin, float low, float high, bool moved, bool clipping)
      : origin_(origin),
        low_(pc::ToInt32(low)),
        high_(pc::ToInt32(high)),
        moved_(moved),
        clipping_(clipping) {}

  float origin_;  // the viewport's origin, added to every position as SetPixel does
  int32_t low_;   // first and last line that a point can land on
  int32_t high_;
  bool moved_;     // points outside are moved onto the edge (clipOff 0), not left out
  bool clipping_;  // the put is large enough to leave points out
};

}  // namespace vorpex
