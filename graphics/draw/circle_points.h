// The points of a circle's arc, as floats for SetPixel: the point at each angle of an even
// sequence is the centre plus the cosine and minus the sine times the radius, moved onto the
// viewport's edge where it lies off it.
//
// The C library's sine and cosine are the definition. Most points take them from the last
// angle the library was asked about, turned on by the small difference (a short Taylor series):
// that value is within a bound far below a float's precision of the library's, so where every
// value inside the bound gives the same float the library's value gives that float too (the
// steps from value to float are monotonic). Where the bound straddles a float's rounding edge,
// or the angle has moved too far, the library is asked.
#pragma once

#include <cmath>
#include <cstdint>

#include "platform/core/convert.h"

namespace vorpex::circle_points {

// The shape of an arc: the centre and radius, the y-flattening or x-narrowing, the angles
// (from + (i - 1) * step for i = 1 ... count), and the edges points are piled on.
struct Arc {
  double centreX, centreY, radius, shape;
  double from, step;
  int count;
  double limitX, limitY;
};

// The arc of a circle call's arguments, points piled on (limitX, limitY) at the far edges: about
// 1.5 points per pixel of arc length, the first at `start`, the last at `end` (a whole turn
// where the two are equal); a negative aspect is a round circle. A count of 1 (only a tiny
// negative radius gives it) is the one point at the start angle.
inline Arc ArcOf(float cx, float cy, float radius, float start, float end, float aspect,
                 double limitX, double limitY) {
  const double pi = 4 * std::atan(1.0);
  const double from = start;
  const double to = end == start ? from + 2 * pi : static_cast<double>(end);
  const double r = radius;
  const auto count = static_cast<int16_t>(pc::ToInt16(std::fabs(to - from) * 1.5 * r + 0.501) + 1);
  const double step = count == 1 ? 0.0 : (to - from) / (count - 1);
  return {cx,    cy,     r,     aspect < 0 ? 1.0 : static_cast<double>(aspect), from, step,
          count, limitX, limitY};
}

namespace detail {

// The largest angle turned by the series: its first left-out terms are below 2^-54.
constexpr double kNearAngle = 1.0 / 16;

struct Point {
  double x, y;
};

inline double OntoEdge(double v, double limit) {
  if (v < 0) v = 0;
  if (v > limit) v = limit;
  return v;
}

// The point from a cosine and sine, before it is moved onto the viewport.
inline Point Place(const Arc& arc, double c, double s) {
  double x = c * arc.radius + arc.centreX;
  double y = arc.centreY - s * arc.radius;
  if (arc.shape > 1) x = c * arc.radius / arc.shape + arc.centreX;
  if (arc.shape < 1) y = arc.centreY - s * arc.radius * arc.shape;
  return {x, y};
}

// The point at a cosine and sine, moved onto the viewport, as floats.
struct FloatPoint {
  float x, y;
};
inline FloatPoint OnViewport(const Arc& arc, double c, double s) {
  const Point p = Place(arc, c, s);
  return {static_cast<float>(OntoEdge(p.x, arc.limitX)),
          static_cast<float>(OntoEdge(p.y, arc.limitY))};
}

// The float of v when every value within e of it gives the same one.
inline bool SameFloat(double v, double e, double limit, float& out) {
  const float low = static_cast<float>(OntoEdge(v - e, limit));
  const float high = static_cast<float>(OntoEdge(v + e, limit));
  out = low;
  return low == high;
}

}  // namespace detail

// Calls visit(x, y) for every point of the arc, first to last.
template <typename Visit>
void ForEach(const Arc& arc, Visit visit) {
  using detail::Point;
  // The turned cosine and sine lie within about 2^-49 of the library's (a few roundings of
  // numbers at most 1 and the library's own error under an ulp); a point's x or y then within
  // (|radius| + |centre|) * 2^-47. The margin is 2^-36 of that size, 2^11 times the bound.
  // A centre of -0 could give a coordinate of -0, which the bound cannot tell from +0: such
  // arcs, and those of numbers that are not finite, ask the library at every point.
  const bool turn = std::isfinite(arc.radius) && std::isfinite(arc.centreX) &&
                    std::isfinite(arc.centreY) && std::isfinite(arc.shape) &&
                    !std::signbit(arc.centreX) && !std::signbit(arc.centreY);
  const double marginX = (std::fabs(arc.radius) + arc.centreX) * 0x1p-36;
  const double marginY = (std::fabs(arc.radius) + arc.centreY) * 0x1p-36;
  double known = 0, knownCos = 1, knownSin = 0;  // the last angle the library was asked about
  bool anyKnown = false;
  const auto ask = [&](double a) {
    known = a;
    knownCos = std::cos(a);
    knownSin = std::sin(a);
    anyKnown = true;
    const detail::FloatPoint p = detail::OnViewport(arc, knownCos, knownSin);
    visit(p.x, p.y);
  };
  for (int i = 1; i <= arc.count; ++i) {
    const double a = (i - 1) * arc.step + arc.from;
    const double d = a - known;
    if (!turn || !anyKnown || !(std::fabs(d) <= detail::kNearAngle)) {
      ask(a);
      continue;
    }
    const double d2 = d * d;
    const double sinD = d + d * d2 * (-1.0 / 6 + d2 * (1.0 / 120 + d2 * (-1.0 / 5040)));
    const double cosD = 1 + d2 * (-0.5 + d2 * (1.0 / 24 + d2 * (-1.0 / 720 + d2 / 40320)));
    const double c = knownCos * cosD - knownSin * sinD;
    const double s = knownSin * cosD + knownCos * sinD;
    const Point p = detail::Place(arc, c, s);
    float x, y;
    if (detail::SameFloat(p.x, marginX, arc.limitX, x) &&
        detail::SameFloat(p.y, marginY, arc.limitY, y)) {
      visit(x, y);
    } else {
      ask(a);
    }
  }
}

}  // namespace vorpex::circle_points
