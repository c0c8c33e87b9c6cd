// The pixels of a circle's arc as the direct road rounds its points, without the points'
// floats where they are not needed: for each point of circle_points::ForEach, the integers
// that SetPixel rounds its x and y to once the viewport's origin is added.
//
// That rounding (onto the viewport's edge, to a float, plus the origin, to an integer) never
// decreases as the point moves right or down. So where the ends of an interval known to hold
// the point round alike, the point rounds the same way. The cosine and sine are turned from
// the library's by a table of turns of one step to 63 and by turns of 64 steps, the library
// asked again every 1024 angles; the point then lies within a bound of the turned one, and
// only where the bound straddles a rounding edge are the library and the rule's floats asked
// for.
#pragma once

#include <cmath>
#include <cstdint>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "graphics/display/pixels.h"
#include "graphics/draw/circle_points.h"

namespace vorpex::circle_pixels {

using circle_points::Arc;

namespace detail {

// Angles turned from the one before by the table, and runs of kTurns turned from the one
// before by a turn of kTurns steps, before the library is asked again.
constexpr int kTurns = 64;
constexpr int kLongTurns = 16;
// The largest angle (in size) the arc may reach.
constexpr double kWidestAngle = 64;
// Origins and edges below this size round without overflow.
constexpr double kLargestPlace = 0x1p24;

// A point's place within margins, the edges its floats are moved onto and the origins added.
struct Rounding {
  double marginX, marginY;
  double limitX, limitY;
  float originX, originY;
};

// The integers of both ends of the point's interval, when they are alike: the edges moved
// onto, the floats, the origins added and the rounding as SetPixel's direct road makes them,
// an end at a time.
inline bool RoundAlikeOneByOne(double x, double y, const Rounding& r, int32_t& outX,
                               int32_t& outY) {
  using circle_points::detail::OntoEdge;
  const auto rounded = [](double v, double limit, float origin) {
    return pixel_road::RoundToInt32(static_cast<float>(OntoEdge(v, limit)) + origin);
  };
  outX = rounded(x - r.marginX, r.limitX, r.originX);
  outY = rounded(y - r.marginY, r.limitY, r.originY);
  return outX == rounded(x + r.marginX, r.limitX, r.originX) &&
         outY == rounded(y + r.marginY, r.limitY, r.originY);
}

// RoundAlikeOneByOne, the four ends at once where the machine has SSE2.
inline bool RoundAlike(double x, double y, const Rounding& r, int32_t& outX, int32_t& outY) {
#if defined(__SSE2__)
  // maxpd and minpd against 0 and the limit move a finite value as the rule's comparisons
  // do (only the sign of a zero may differ, which no rounding sees).
  const __m128d point = _mm_set_pd(y, x);
  const __m128d margin = _mm_set_pd(r.marginY, r.marginX);
  const __m128d limit = _mm_set_pd(r.limitY, r.limitX);
  const __m128d zero = _mm_setzero_pd();
  const __m128d low = _mm_min_pd(_mm_max_pd(_mm_sub_pd(point, margin), zero), limit);
  const __m128d high = _mm_min_pd(_mm_max_pd(_mm_add_pd(point, margin), zero), limit);
  const __m128 ends = _mm_movelh_ps(_mm_cvtpd_ps(low), _mm_cvtpd_ps(high));
  const __m128 origin = _mm_set_ps(r.originY, r.originX, r.originY, r.originX);
  const __m128i rounded = _mm_cvtps_epi32(_mm_add_ps(ends, origin));
  const __m128i swapped = _mm_shuffle_epi32(rounded, _MM_SHUFFLE(1, 0, 3, 2));
  if (_mm_movemask_epi8(_mm_cmpeq_epi32(rounded, swapped)) != 0xFFFF) return false;
  outX = _mm_cvtsi128_si32(rounded);
  outY = _mm_cvtsi128_si32(_mm_shuffle_epi32(rounded, _MM_SHUFFLE(1, 1, 1, 1)));
  return true;
#else
  return RoundAlikeOneByOne(x, y, r, outX, outY);
#endif
}

// The cosines and sines of 0, step, 2 * step ... by turns of the library's at step, and the
// library's at kTurns * step.
struct Turns {
  double cos[kTurns], sin[kTurns];
  double longCos, longSin;
  explicit Turns(double step) : longCos(std::cos(kTurns * step)), longSin(std::sin(kTurns * step)) {
    const double stepCos = std::cos(step);
    const double stepSin = std::sin(step);
    cos[0] = 1;
    sin[0] = 0;
    for (int k = 1; k < kTurns; ++k) {
      cos[k] = cos[k - 1] * stepCos - sin[k - 1] * stepSin;
      sin[k] = sin[k - 1] * stepCos + cos[k - 1] * stepSin;
    }
  }
};

}  // namespace detail

// Whether ForEach may go over the arc with these origins: finite numbers, angles of at most 64
// and places far from an integer's overflow.
inline bool Steppable(const Arc& arc, float originX, float originY) {
  using detail::kLargestPlace;
  const double widest = std::fabs(arc.from) + std::fabs(arc.step) * arc.count;
  return std::isfinite(arc.radius) && std::isfinite(arc.shape) && std::isfinite(arc.centreX) &&
         std::isfinite(arc.centreY) && widest <= detail::kWidestAngle &&
         std::fabs(arc.limitX) < kLargestPlace && std::fabs(arc.limitY) < kLargestPlace &&
         std::fabs(originX) < kLargestPlace && std::fabs(originY) < kLargestPlace;
}

// Calls whole(x, y) with the rounded integers of every point of a Steppable arc, first to last;
// or, for a point too near a rounding edge, exact(x, y) with its floats.
//
// The bound: an angle of the sequence is within 2^-51 * 64 of the one the turns reach (two
// roundings at each end); the library's values are within an ulp; each turn adds under 2^-50
// (the turn's cosine and sine within an ulp, three roundings), and a point is at most 15 long
// turns and 63 of a step from the library's values. The turned cosine and sine are so within
// 2^-43 of the library's at the point's angle, and a coordinate, after two more roundings,
// within (|radius| + |centre|) * 2^-42. The margin is 2^6 times that; a point of a circle on
// the screen lies that near an edge about once in ten million.
template <typename Whole, typename Exact>
void ForEach(const Arc& arc, float originX, float originY, Whole whole, Exact exact) {
  const double radiusX = arc.shape > 1 ? arc.radius / arc.shape : arc.radius;
  const double radiusY = arc.shape < 1 ? arc.radius * arc.shape : arc.radius;
  const detail::Rounding rounding{(std::fabs(radiusX) + std::fabs(arc.centreX)) * 0x1p-36,
                                  (std::fabs(radiusY) + std::fabs(arc.centreY)) * 0x1p-36,
                                  arc.limitX,
                                  arc.limitY,
                                  originX,
                                  originY};
  const detail::Turns turns(arc.step);
  double knownCos = 1, knownSin = 0;  // at the start of the run of kTurns angles
  for (int i = 1; i <= arc.count; ++i) {
    const double a = (i - 1) * arc.step + arc.from;
    const int k = (i - 1) % detail::kTurns;
    if ((i - 1) % (detail::kTurns * detail::kLongTurns) == 0) {
      knownCos = std::cos(a);
      knownSin = std::sin(a);
    } else if (k == 0) {
      const double turned = knownCos * turns.longCos - knownSin * turns.longSin;
      knownSin = knownSin * turns.longCos + knownCos * turns.longSin;
      knownCos = turned;
    }
    const double c = knownCos * turns.cos[k] - knownSin * turns.sin[k];
    const double s = knownSin * turns.cos[k] + knownCos * turns.sin[k];
    const double x = c * radiusX + arc.centreX;
    const double y = arc.centreY - s * radiusY;
    int32_t roundedX, roundedY;
    if (detail::RoundAlike(x, y, rounding, roundedX, roundedY)) {
      whole(roundedX, roundedY);
    } else {
      const circle_points::detail::FloatPoint p =
          circle_points::detail::OnViewport(arc, std::cos(a), std::sin(a));
      exact(p.x, p.y);
    }
  }
}

}  // namespace vorpex::circle_pixels
