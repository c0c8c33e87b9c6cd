#include "platform/core/convert.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

TEST(ConvertTest, RoundsHalfToEvenAndGivesIntegerIndefiniteOutOfRange) {
  struct Case {
    double in;
    int16_t want;
  };
  for (const Case& c : {Case{0.5, 0}, Case{1.5, 2}, Case{2.5, 2}, Case{-0.5, 0}, Case{-1.5, -2},
                        Case{2.4999, 2}, Case{32767.0, 32767}, Case{32767.5, -32768},
                        Case{-32768.0, -32768}, Case{40000.0, -32768}, Case{-40000.0, -32768},
                        Case{std::nan(""), -32768}}) {
    EXPECT_EQ(pc::ToInt16(c.in), c.want) << c.in;
  }
  EXPECT_EQ(pc::ToInt32(2147483647.0), 2147483647);
  EXPECT_EQ(pc::ToInt32(3e9), std::numeric_limits<int32_t>::min());
  EXPECT_EQ(pc::ToInt32(-2.5), -2);
  EXPECT_EQ(pc::FloorToInt32(-0.001), -1);
  EXPECT_EQ(pc::Unsigned16(-1), 0xFFFFu);
}

}  // namespace
