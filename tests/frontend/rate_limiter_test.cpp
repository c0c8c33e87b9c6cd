#include "frontend/rate_limiter.h"

#include <gtest/gtest.h>

#include "tests/frontend/fake_clock.h"

namespace {

using namespace std::chrono_literals;
using testing_support::FakeClock;

TEST(RateLimiterTest, DueFirstThenOncePerIntervalCountedFromTheLastDue) {
  FakeClock clock;
  pc::RateLimiter limiter(clock, 10ms);
  EXPECT_TRUE(limiter.due());
  EXPECT_FALSE(limiter.due());
  clock.advance(9ms);
  EXPECT_FALSE(limiter.due());  // refused calls do not move the start of the interval
  clock.advance(1ms);
  EXPECT_TRUE(limiter.due());
  clock.advance(25ms);
  EXPECT_TRUE(limiter.due());  // a long gap gives one due, not a burst of catch-ups
  EXPECT_FALSE(limiter.due());
  clock.advance(9ms);
  EXPECT_FALSE(limiter.due());
}

TEST(RateLimiterTest, SixtyDuesASecondAtMostUnderConstantPolling) {
  FakeClock clock;
  pc::RateLimiter limiter(clock, std::chrono::nanoseconds(1s) / 60);
  int dues = 0;
  for (int step = 0; step < 100000; ++step) {  // a poll every 10 microseconds for one second
    if (limiter.due()) ++dues;
    clock.advance(10us);
  }
  EXPECT_EQ(dues, 60);
}

}  // namespace
