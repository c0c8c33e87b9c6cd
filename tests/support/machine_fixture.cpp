#include "tests/support/machine_fixture.h"

namespace testing_support {

MachineTest::MachineTest() {
  const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
  std::string name = std::string(info->test_suite_name()) + "." + info->name();
  for (char& c : name)
    if (c == '/') c = '_';
  workDirectory_ = std::filesystem::temp_directory_path() / "vorpex-tests" / name;
  std::filesystem::remove_all(workDirectory_);
  std::filesystem::create_directories(workDirectory_);
  restart(pc::Environment{});
}

void MachineTest::restart(pc::Environment environment, std::string input) {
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
