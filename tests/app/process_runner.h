// Runs a program as a separate process with stdin from a string and stdout and stderr caught,
// in a chosen directory, optionally as the unprivileged user "nobody" (through setpriv).
#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace testing_support {

struct ProcessResult {
  int status = -1;  // exit status, or -1 when the process did not exit normally
  std::string out;
  std::string err;
};

struct ProcessOptions {
  std::filesystem::path directory = ".";
  std::string input;
  std::vector<std::string> environment;  // NAME=value entries added to an empty environment
  bool asNobody = false;
};

ProcessResult RunProcess(const std::vector<std::string>& argv, const ProcessOptions& options);

// The command that runs argv as nobody, for a test run by root.
std::vector<std::string> AsNobody(const std::vector<std::string>& argv);

}  // namespace testing_support
