// The text console of the program.
#pragma once

namespace pc {

class Machine;

class Console {
 public:
  explicit Console(Machine& machine) : machine_(machine) {}
  void reset() {}

 private:
  [[maybe_unused]] Machine& machine_;
};

}  // namespace pc
