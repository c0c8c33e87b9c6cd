/*
 * Pins down the rounding and overflow rules of the numeric conversions: ties go to the even
 * neighbour, and whatever does not fit, NaN included, gives the smallest value of the type.
 */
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
  // The range is judged after rounding: 32767.5 rounds to 32768, which no longer fits, and so
  // gives -32768.
  for (const Case& c :
       {Case{0.5, 0}, Case{1.5, 2}, Case{2.5, 2}, Case{-0.5, 0}, Case{-1.5, -2}, Case{2.4999, 2},
        Case{32767.0, 32767}, Case{32767.5, -32768}, Case{-32768.0, -32768}, Case{40000.0, -32768},
        Case{-40000.0, -32768}, Case{std::nan(""), -32768}}) {
    EXPECT_EQ(pc::ToInt16(c.in), c.want) << c.in;
  }
  // The same number is also a legal result: -2147483647.5 ties to the even -2147483648,
  // indistinguishable from overflow.
  constexpr int32_t kIndefinite = std::numeric_limits<int32_t>::min();
  struct Case32 {
    double in;
    int32_t want;
  };
  // The ends of the range, ties, and values beyond 32 and 64 bits.
  for (const Case32& c :
       {Case32{2147483647.0, 2147483647}, Case32{2147483647.4, 2147483647},
        Case32{2147483647.5, kIndefinite}, Case32{-2147483648.0, kIndefinite},
        Case32{-2147483648.6, kIndefinite}, Case32{-2147483647.5, kIndefinite},
        Case32{-2147483646.5, -2147483646}, Case32{-2.5, -2}, Case32{3e9, kIndefinite},
        Case32{1e19, kIndefinite}, Case32{-1e300, kIndefinite}, Case32{HUGE_VAL, kIndefinite},
        Case32{std::nan(""), kIndefinite}}) {
    EXPECT_EQ(pc::ToInt32(c.in), c.want) << c.in;
  }
  // Flooring goes down, not towards zero.
  EXPECT_EQ(pc::FloorToInt32(-0.001), -1);
  EXPECT_EQ(pc::Unsigned16(-1), 0xFFFFu);
}

}  // namespace
