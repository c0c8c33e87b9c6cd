// An axis read back over a run of positions: counted as the driver answering one position at a
// time would find.
#include <gtest/gtest.h>

#include "machine/mouse/mouse_axis.h"

namespace {

// The rule: each position set as a signed word and read back, compared as words.
pc::MouseAxis::Readings SteppedReadings(pc::MouseAxis& axis, uint16_t limit) {
  pc::MouseAxis::Readings found;
  for (uint32_t i = 0; i <= limit; ++i) {
    axis.setPosition(static_cast<int16_t>(i));
    if (static_cast<uint16_t>(axis.reported()) == i)
      found = {found.count + 1, static_cast<int32_t>(i)};
  }
  return found;
}

TEST(MouseAxisTest, ReadingBackARunCountsWhatSteppingThroughItFinds) {
  struct Case {
    int32_t grid, min, max;
  };
  const Case cases[] = {
      {1, 0, 639},      {8, 0, 639},   {3, 0, 1000},       {16, 10, 300},     {5, 7, 7},
      {4, 3, 5},        {7, -20, 100}, {1, -32768, 32767}, {6, -32768, -100}, {2, 30000, 32767},
      {4096, 0, 32767}, {3, -5, -1},   {1, 0, 0},          {9, 1, 8},
  };
  const uint16_t limits[] = {0, 1, 5, 639, 8000, 32767, 32768, 40000, 65535};
  for (const Case& c : cases) {
    for (uint16_t limit : limits) {
      pc::MouseAxis counted;
      pc::MouseAxis stepped;
      counted.reset(c.grid, 0, 8);
      stepped.reset(c.grid, 0, 8);
      counted.setLimits(c.min, c.max);
      stepped.setLimits(c.min, c.max);
      const pc::MouseAxis::Readings expected = SteppedReadings(stepped, limit);
      const pc::MouseAxis::Readings found = counted.readBackUpTo(limit);
      const std::string what = "grid " + std::to_string(c.grid) + " limits " +
                               std::to_string(c.min) + ".." + std::to_string(c.max) + " up to " +
                               std::to_string(limit);
      EXPECT_EQ(found.count, expected.count) << what;
      EXPECT_EQ(found.largest, expected.largest) << what;
      EXPECT_EQ(counted.reported(), stepped.reported()) << what;  // the pointer ends alike
    }
  }
}

}  // namespace
