// Runs a program as a separate process with stdin from a string and stdout and stderr caught,
// in a chosen directory, optionally as the unprivileged user "nobody" (through setpriv), under a
// file-size limit and within a time limit.
#pragma once

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace testing_support {

struct ProcessResult {
  int status = -1;        // exit status, or -1 when the process did not exit normally
  int signal = 0;         // the signal that ended it, when one did
  bool timedOut = false;  // killed at the time limit
  std::string out;
  std::string err;
};

struct ProcessOptions {
  std::filesystem::path directory = ".";
  std::string input;
  std::vector<std::string> environment;  // NAME=value entries added to an empty environment
  bool asNobody = false;
  std::optional<uint64_t> fileSizeLimit;           // RLIMIT_FSIZE in bytes for the process
  std::optional<uint64_t> addressSpaceLimit;       // RLIMIT_AS in bytes
  std::optional<std::filesystem::path> inputFrom;  // stdin from this file instead of `input`
  std::optional<std::filesystem::path> outputTo;   // stdout to this file, not caught
  bool closedOutput = false;                       // stdout closed
  bool directoryRemoved = false;  // the directory is removed once the process is in it
  std::chrono::milliseconds timeLimit = std::chrono::seconds(60);  // then it is killed
};

ProcessResult RunProcess(const std::vector<std::string>& argv, const ProcessOptions& options);

// The command that runs argv as nobody, for a test run by root.
std::vector<std::string> AsNobody(const std::vector<std::string>& argv);

}  // namespace testing_support
