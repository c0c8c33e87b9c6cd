// A fixture that gives each test a fresh machine over a string terminal, bound to the program,
// with graphicsState zeroed.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "graphics/display/graphics_state.h"
#include "host/string_terminal.h"
#include "machine/machine.h"
#include "platform/platform.h"

namespace testing_support {

class MachineTest : public ::testing::Test {
 protected:
  MachineTest();
  ~MachineTest() override;  // removes the work directory unless the test failed
  // A new machine with this environment and terminal input (for example an adapter profile).
  void restart(pc::Environment environment, std::string input = {});

  pc::Machine& machine() { return *machine_; }
  pc::StringTerminal& terminal() { return *terminal_; }
  vorpex::GraphicsState& gs() { return vorpex::graphicsState; }
  const std::filesystem::path& workDirectory() const { return workDirectory_; }

 private:
  std::filesystem::path workDirectory_;
  std::unique_ptr<pc::StringTerminal> terminal_;
  std::unique_ptr<pc::Machine> machine_;
  std::unique_ptr<pc::MachineBinding> binding_;
};

}  // namespace testing_support
