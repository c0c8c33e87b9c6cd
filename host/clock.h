// The host's monotonic clock, behind an interface so that tests can set the time.
#pragma once

#include <chrono>

namespace pc {

class Clock {
 public:
  using TimePoint = std::chrono::steady_clock::time_point;
  virtual ~Clock() = default;
  virtual TimePoint now() const = 0;
};

class SteadyClock : public Clock {
 public:
  TimePoint now() const override { return std::chrono::steady_clock::now(); }
};

// The host's clock, shared: it keeps no state.
inline const Clock& HostClock() {
  static const SteadyClock clock;
  return clock;
}

}  // namespace pc
