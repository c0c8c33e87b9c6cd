// A clock that stands still until the test moves it.
#pragma once

#include "host/clock.h"

namespace testing_support {

class FakeClock : public pc::Clock {
 public:
  TimePoint now() const override { return now_; }
  void advance(std::chrono::nanoseconds d) { now_ += d; }

 private:
  TimePoint now_{};
};

}  // namespace testing_support
