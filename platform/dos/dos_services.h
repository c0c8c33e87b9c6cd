// DOS services (int 21h).
#pragma once

#include "platform/core/registers.h"

namespace pc {

class Machine;

class DosServices {
 public:
  explicit DosServices(Machine& machine) : machine_(machine) {}
  void reset() {}
  void serve(RegisterSet&) {}

 private:
  [[maybe_unused]] Machine& machine_;
};

}  // namespace pc
