// A minimal 8086 interpreter for the routines the program builds in memory.
#pragma once

namespace pc {

class Machine;

class Cpu8086 {
 public:
  explicit Cpu8086(Machine& machine) : machine_(machine) {}
  void reset() {}

 private:
  [[maybe_unused]] Machine& machine_;
};

}  // namespace pc
