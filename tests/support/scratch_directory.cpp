/*
 * Makes empty folders such as vorpex-tests-4711/Suite.Test under the system's temporary directory,
 * deleting what an earlier call left there.
 */
#include "tests/support/scratch_directory.h"

#include <gtest/gtest.h>
#include <unistd.h>

namespace testing_support {

std::filesystem::path FreshScratchDirectory(const std::string& name) {
  auto directory = std::filesystem::temp_directory_path() /
                   ("vorpex-tests-" + std::to_string(::getpid())) / name;
  std::filesystem::remove_all(directory);
  std::filesystem::create_directories(directory);
  return directory;
}

std::filesystem::path FreshScratchDirectoryForCurrentTest() {
  const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
  std::string name = std::string(info->test_suite_name()) + "." + info->name();
  // Parameterized tests have slashes in their names, which would otherwise nest folders. A test
  // must be running, since info is read directly.
  for (char& c : name)
    if (c == '/') c = '_';
  return FreshScratchDirectory(name);
}

}  // namespace testing_support
