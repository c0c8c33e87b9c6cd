#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <numbers>
#include <utility>
#include <vector>

#include "graphics/draw/circle_pixels.h"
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
  return vorpex::circle_points::ArcOf(cx, cy, radius, start, end, aspect, 1023, 767);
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
std::vector<Arc> OddArcs() {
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
      {511.5f, 383.5f, 30, 40, 1},
  };
  std::vector<Arc> arcs;
  for (const Case& c : cases) {
    for (float r : {0.0f, 0.3f, 1.0f, 5.0f, 6.7f, 13.0f, 100.25f, 299.9f, 511.0f, 2000.0f})
      arcs.push_back(MakeArc(c.cx, c.cy, r, c.start, c.end, c.aspect));
  }
  for (float r : {inf, -inf, nan}) {
    arcs.push_back(MakeArc(512, 384, 10, 0, 0, 1));
    arcs.back().radius = r;
  }
  arcs.push_back(MakeArc(512, 384, 10, 0, 0, 1));
  arcs.back().centreX = nan;
  arcs.back().from = nan;
  return arcs;
}

TEST(CirclePointsTest, ArcsEllipsesAndOddNumbersGiveTheRulesFloats) {
  for (const Arc& arc : OddArcs()) ExpectSamePoints(arc);
}

// The integers SetPixel's direct road rounds a point's floats to, the origin added.
using Pixels = std::vector<std::pair<int32_t, int32_t>>;
std::pair<int32_t, int32_t> RoundedPlace(float x, float y, float originX, float originY) {
  return {pc::ToInt32(x + originX), pc::ToInt32(y + originY)};
}

// The rule's floats rounded, beside the stepped pixels (with the floats of the points it asks
// the rule for); counts the points asked for.
void ExpectSamePixels(const Arc& arc, float originX, float originY, int& asked) {
  ASSERT_TRUE(vorpex::circle_pixels::Steppable(arc, originX, originY));
  Pixels rule;
  vorpex::circle_points::ForEach(
      arc, [&](float x, float y) { rule.push_back(RoundedPlace(x, y, originX, originY)); });
  Pixels stepped;
  vorpex::circle_pixels::ForEach(
      arc, originX, originY, [&](int32_t x, int32_t y) { stepped.emplace_back(x, y); },
      [&](float x, float y) {
        ++asked;
        stepped.push_back(RoundedPlace(x, y, originX, originY));
      });
  ASSERT_EQ(stepped, rule) << "radius " << arc.radius << " centre " << arc.centreX << ","
                           << arc.centreY << " shape " << arc.shape << " from " << arc.from
                           << " origin " << originX << "," << originY;
}

// Every half radius up to 1024 about a centre on a pixel's edge and one inside, with whole and
// fractional origins; the points on an edge are asked for.
TEST(CirclePixelsTest, FullCirclesOfEveryHalfRadiusRoundAsTheRulesFloats) {
  int asked = 0;
  for (float r = 0; r <= 1024; r += 0.5f) {
    ExpectSamePixels(MakeArc(511.5f, 383.25f, r, 0, 0, 1), 0, 0, asked);
    ExpectSamePixels(MakeArc(300.2f, 200.5f, r, 0, 0, 1), 17.5f, -3.25f, asked);
  }
  EXPECT_GT(asked, 0);
}

// The odd arcs it may go over, under origins of both signs and viewports of no width; the
// others (numbers that are not finite, angles far from 0) are left to the rule.
TEST(CirclePixelsTest, ArcsEllipsesAndOddNumbersRoundAsTheRulesFloats) {
  int asked = 0;
  int stepped = 0;
  for (Arc arc : OddArcs()) {
    for (const auto& [originX, originY] : {std::pair{0.0f, 0.0f}, {100.5f, 0.25f}, {-7, -0.5f}}) {
      if (!vorpex::circle_pixels::Steppable(arc, originX, originY)) continue;
      ++stepped;
      ExpectSamePixels(arc, originX, originY, asked);
      arc.limitX = -1;  // a viewport that ends before it starts
      arc.limitY = 0;
      ExpectSamePixels(arc, originX, originY, asked);
    }
  }
  EXPECT_GT(stepped, 400);
  Arc far = MakeArc(512, 384, 10, 1000, 1003, 1);
  EXPECT_FALSE(vorpex::circle_pixels::Steppable(far, 0, 0));
  Arc infinite = MakeArc(512, 384, 10, 0, 0, 1);
  infinite.radius = INFINITY;
  EXPECT_FALSE(vorpex::circle_pixels::Steppable(infinite, 0, 0));
  EXPECT_FALSE(vorpex::circle_pixels::Steppable(MakeArc(512, 384, 10, 0, 0, 1), 0x1p25f, 0));
}

// The four ends at once as one by one: both ends in a pixel or straddling its edge, on a
// rounding tie, beyond the edges both ways, with viewports that end before they start, and
// origins whole, fractional and negative.
TEST(CirclePixelsTest, EndsRoundAtOnceAsOneByOne) {
  using vorpex::circle_pixels::detail::Rounding;
  const double places[] = {-5,          -0.0,   0,     0.25, 0.5,    0.4999999, 1.5, 99.5,
                           100.5000001, 383.25, 511.5, 639,  639.75, 700,       1e6};
  const double margins[] = {0, 1e-9, 0.01, 0.5};
  const std::pair<double, double> limits[] = {{639, 479}, {1023.5, 767}, {-1, 0}};
  const std::pair<float, float> origins[] = {{0, 0}, {3, 60}, {0.5f, -0.25f}, {-7.5f, 100.5f}};
  int alike = 0, straddling = 0;
  for (const double x : places) {
    for (const double y : places) {
      for (const double margin : margins) {
        for (const auto& [limitX, limitY] : limits) {
          for (const auto& [originX, originY] : origins) {
            const Rounding r{margin, margin / 2, limitX, limitY, originX, originY};
            int32_t x1 = 0, y1 = 0, x2 = 0, y2 = 0;
            const bool atOnce = vorpex::circle_pixels::detail::RoundAlike(x, y, r, x1, y1);
            const bool oneByOne =
                vorpex::circle_pixels::detail::RoundAlikeOneByOne(x, y, r, x2, y2);
            ASSERT_EQ(atOnce, oneByOne) << x << "," << y << " " << margin << " " << limitX;
            if (atOnce) {
              ASSERT_EQ(std::pair(x1, y1), std::pair(x2, y2)) << x << "," << y << " " << margin;
            }
            ++(atOnce ? alike : straddling);
          }
        }
      }
    }
  }
  EXPECT_GT(alike, 1000);
  EXPECT_GT(straddling, 1000);
}

}  // namespace
