// The mouse driver (int 33h).
#pragma once

#include "platform/core/registers.h"

namespace pc {

class Machine;

class MouseDriver {
 public:
  explicit MouseDriver(Machine& machine) : machine_(machine) {}
  void reset() {}
  void serve(RegisterSet&) {}

 private:
  [[maybe_unused]] Machine& machine_;
};

}  // namespace pc
