/*
 * Gives a test its machine and takes it away again: construction empties a work directory and
 * calls restart, which builds terminal, machine and binding in that order.
 */
#include "tests/support/machine_fixture.h"

#include "tests/support/scratch_directory.h"

namespace testing_support {

MachineTest::MachineTest() {
  workDirectory_ = FreshScratchDirectoryForCurrentTest();
  restart(pc::Environment{});
}

MachineTest::~MachineTest() {
  binding_.reset();
  machine_.reset();
  std::error_code ignored;
  if (HasFailure()) return;
  std::filesystem::remove_all(workDirectory_, ignored);
  std::filesystem::remove(workDirectory_.parent_path(), ignored);  // only when it is empty
}

void MachineTest::restart(pc::Environment environment, std::string input) {
  // The binding is made from the machine and the machine holds a plain pointer to the terminal, so
  // both go before the old terminal is replaced.
  binding_.reset();
  machine_.reset();
  terminal_ = std::make_unique<pc::StringTerminal>(std::move(input));
  pc::HostServices host;
  host.terminal = terminal_.get();
  host.environment = std::move(environment);
  host.currentDirectory = workDirectory_;
  machine_ = std::make_unique<pc::Machine>(std::move(host));
  binding_ = std::make_unique<pc::MachineBinding>(*machine_);
  vorpex::graphicsState = vorpex::GraphicsState{};
}

}  // namespace testing_support
