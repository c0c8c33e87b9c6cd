#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <numbers>
#include <utility>
#include <vector>

#include "graphics/draw/circle_points.h"
#include "platform/core/convert.h"

namespace {

using vorpex::circle_points::Arc;

// The points of an arc as floats' bits, for an exact comparison.
using Points = std::vector<std::pair<uint32_t, uint32_t>>;

// The rule itself: the library's cosine and sine at every angle.
Points ByTheRule(const Arc& arc) {
  Points points;
  for (int i = 1; i <= arc.count; ++i) {
    const double a = (i - 1) * arc.step + arc.from;
    double x = std::cos(a) * arc.radius + arc.centreX;
    double y = arc.centreY - std::sin(a) * arc.radius;
    if (arc.shape > 1) x = std::cos(a) * arc.radius / arc.shape + arc.centreX;
    if (arc.shape < 1) y = arc.centreY - std::sin(a) * arc.radius * arc.shape;
    if (x < 0) x = 0;
    if (y < 0) y = 0;
    if (x > arc.limitX) x = arc.limitX;
    if (y > arc.limitY) y = arc.limitY;
    points.emplace_back(std::bit_cast<uint32_t>(static_cast<float>(x)),
                        std::bit_cast<uint32_t>(static_cast<float>(y)));
  }
  return points;
}

Points Generated(const Arc& arc) {
  Points points;
  vorpex::circle_points::ForEach(arc, [&](float x, float y) {
    points.emplace_back(std::bit_cast<uint32_t>(x), std::bit_cast<uint32_t>(y));
  });
  return points;
}

// An arc as DrawCircle makes it from its arguments, on a 1024 x 768 viewport.
Arc MakeArc(float cx, float cy, float radius, float start, float end, float aspect) {
  const double pi = 4 * std::atan(1.0);
  const double from = start;
  const double to = end == start ? from + 2 * pi : static_cast<double>(end);
  const auto count =
      static_cast<int16_t>(pc::ToInt16(std::fabs(to - from) * 1.5 * radius + 0.501) + 1);
  const double step = count == 1 ? 0.0 : (to - from) / (count - 1);
  return {cx,    cy,   radius, aspect < 0 ? 1.0 : static_cast<double>(aspect), from, step,
          count, 1023, 767};
}

void ExpectSamePoints(const Arc& arc) {
  const Points rule = ByTheRule(arc);
  const Points generated = Generated(arc);
  ASSERT_EQ(generated.size(), rule.size());
  for (std::size_t i = 0; i < rule.size(); ++i) {
    ASSERT_EQ(generated[i], rule[i])
        << "point " << i << " of radius " << arc.radius << " centre " << arc.centreX << ","
        << arc.centreY << " shape " << arc.shape << " from " << arc.from;
  }
}

// Every radius in halves up to 1024 (about ten million points), full circles at a fractional
// centre that keeps them on the screen only for the small radii.
TEST(CirclePointsTest, FullCirclesOfEveryHalfRadiusGiveTheRulesFloats) {
  for (float r = 0; r <= 1024; r += 0.5f) ExpectSamePoints(MakeArc(511.5f, 383.25f, r, 0, 0, 1));
}

// Flattened and narrowed figures, arcs both ways, angles far from 0, centres off the screen,
// a centre of -0 and numbers that are not finite.
TEST(CirclePointsTest, ArcsEllipsesAndOddNumbersGiveTheRulesFloats) {
  constexpr float kPi = std::numbers::pi_v<float>;
  const float inf = INFINITY;
  const float nan = NAN;
  struct Case {
    float cx, cy, start, end, aspect;
  };
  const Case cases[] = {
      {512, 384, 0, 0, 0.5f},
      {512, 384, 0, 0, 2.5f},
      {100.3f, 700.7f, 0, 0, 1.3f},
      {512, 384, kPi / 3, -kPi / 2, 1},
      {512, 384, 1000, 1003, 0.75f},
      {512, 384, -250, -253.5f, 1},
      {-400, 384, 0, 0, 1},
      {1500, -20, 0, kPi, 1},
      {-0.0f, 300, 0, 0, 1},
      {300, -0.0f, 0, 0, 1},
      {0, 0, 0, 0, 1},
      {512, 384, 0, 0, 0},
      {512, 384, 0, 0, -1},
      {512, 384, 0, 0, 1e-6f},
      {512, 384, 0, 0, 1e6f},
      {512, 384, 1e7f, 0, 1},
  };
  for (const Case& c : cases) {
    for (float r : {0.0f, 0.3f, 1.0f, 5.0f, 6.7f, 13.0f, 100.25f, 299.9f, 511.0f, 2000.0f})
      ExpectSamePoints(MakeArc(c.cx, c.cy, r, c.start, c.end, c.aspect));
  }
  for (float r : {inf, -inf, nan}) {
    Arc arc = MakeArc(512, 384, 10, 0, 0, 1);
    arc.radius = r;
    ExpectSamePoints(arc);
  }
  Arc arc = MakeArc(512, 384, 10, 0, 0, 1);
  arc.centreX = nan;
  arc.from = nan;
  ExpectSamePoints(arc);
}

}  // namespace
