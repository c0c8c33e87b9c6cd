// The printer BIOS (int 17h).
#pragma once

#include "platform/core/registers.h"

namespace pc {

class Machine;

class PrinterBios {
 public:
  explicit PrinterBios(Machine& machine) : machine_(machine) {}
  void reset() {}
  void serve(RegisterSet&) {}

 private:
  [[maybe_unused]] Machine& machine_;
};

}  // namespace pc
