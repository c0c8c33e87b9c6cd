// A string terminal that can pose as a terminal on either side, and whose input can stay open
// (a read without waiting then finds no byte instead of the end of input).
#pragma once

#include <memory>

#include "host/string_terminal.h"
#include "machine/machine.h"
#include "platform/platform.h"

namespace testing_support {

class TestTerminal : public pc::StringTerminal {
 public:
  using pc::StringTerminal::StringTerminal;

  int readByte(bool wait) override {
    const int b = pc::StringTerminal::readByte(wait);
    if (b == kEndOfInput && open_ && !wait) return kNoByte;
    return b;
  }
  bool inputIsTerminal() const override { return inputIsTerminal_; }
  bool outputIsTerminal() const override { return outputIsTerminal_; }
  bool errorIsTerminal() const override { return errorIsTerminal_; }

  void setInputIsTerminal(bool on) { inputIsTerminal_ = on; }
  void setOutputIsTerminal(bool on) { outputIsTerminal_ = on; }
  void setErrorIsTerminal(bool on) { errorIsTerminal_ = on; }
  void setOpen(bool on) { open_ = on; }

 private:
  bool inputIsTerminal_ = false;
  bool outputIsTerminal_ = false;
  bool errorIsTerminal_ = false;
  bool open_ = false;
};

// A machine over a test terminal, bound to the program for its lifetime.
struct TestMachine {
  explicit TestMachine(std::string input = {}, pc::Environment environment = {})
      : terminal(std::move(input)),
        machine(Host(terminal, std::move(environment))),
        binding(machine) {}

  static pc::HostServices Host(TestTerminal& t, pc::Environment environment) {
    pc::HostServices host;
    host.terminal = &t;
    host.environment = std::move(environment);
    return host;
  }

  TestTerminal terminal;
  pc::Machine machine;
  pc::MachineBinding binding;
};

}  // namespace testing_support
