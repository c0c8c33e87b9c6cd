// Lets an action happen at most once per interval of a clock: presents of the screen, polls of
// the host's events.
#pragma once

#include <chrono>

#include "host/clock.h"

namespace pc {

class RateLimiter {
 public:
  RateLimiter(const Clock& clock, std::chrono::nanoseconds interval)
      : clock_(clock), interval_(interval) {}

  // True the first time, then again once the interval has passed since the last true.
  bool due() {
    const Clock::TimePoint now = clock_.now();
    if (started_ && now - last_ < interval_) return false;
    started_ = true;
    last_ = now;
    return true;
  }

  // Counts the interval from now: the next due() is true only once it has passed.
  void restart() {
    started_ = true;
    last_ = clock_.now();
  }

 private:
  const Clock& clock_;
  std::chrono::nanoseconds interval_;
  bool started_ = false;
  Clock::TimePoint last_{};
};

}  // namespace pc
