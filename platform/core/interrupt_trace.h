// A record of software interrupts: number and registers before and after the service.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/core/registers.h"

namespace pc {

struct InterruptRecord {
  uint8_t number = 0;
  RegisterSet in;   // as the service received them
  RegisterSet out;  // as the service left them
};

class InterruptTrace {
 public:
  void reset() {
    enabled_ = false;
    records_.clear();
  }
  void enable(bool on) { enabled_ = on; }
  bool enabled() const { return enabled_; }
  void record(const InterruptRecord& r) { records_.push_back(r); }
  const std::vector<InterruptRecord>& records() const { return records_; }
  void clear() { records_.clear(); }

 private:
  bool enabled_ = false;
  std::vector<InterruptRecord> records_;
};

}  // namespace pc
