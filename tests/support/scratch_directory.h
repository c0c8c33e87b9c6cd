// Scratch folders for tests: one tree per test process, so that parallel runs of the same test
// (two builds, two checkouts) never share files.
#pragma once

#include <filesystem>
#include <string>

namespace testing_support {

// An empty folder named `name` under this process's scratch tree.
std::filesystem::path FreshScratchDirectory(const std::string& name);

// The folder for the running test, named after its suite and test.
std::filesystem::path FreshScratchDirectoryForCurrentTest();

}  // namespace testing_support
