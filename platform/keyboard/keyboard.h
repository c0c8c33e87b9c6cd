// The keyboard: keys from the host terminal or a script.
#pragma once

namespace pc {

class Machine;

class Keyboard {
 public:
  explicit Keyboard(Machine& machine) : machine_(machine) {}
  void reset() {}

 private:
  [[maybe_unused]] Machine& machine_;
};

}  // namespace pc
