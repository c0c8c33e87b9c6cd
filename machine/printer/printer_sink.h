// The one ordered byte sink behind the first parallel printer: a file, or a command fed through
// a pipe. It opens at the first byte; a failure is reported once on the terminal's error
// stream, after which the sink takes no more bytes and says so through failed().
#pragma once

#include <sys/types.h>

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "platform/terminal.h"

namespace pc {

// Where printed bytes go: the command's words when there are any, else the file.
struct PrinterDestination {
  std::filesystem::path file;
  std::vector<std::string> command;        // program and arguments, started without a shell
  std::filesystem::path workingDirectory;  // where the command runs
  std::uint64_t limit = UINT64_MAX;        // the most bytes taken; beyond, the sink fails
};

class PrinterSink {
 public:
  explicit PrinterSink(Terminal& terminal) : terminal_(terminal) {}
  ~PrinterSink() { close(); }
  PrinterSink(const PrinterSink&) = delete;
  PrinterSink& operator=(const PrinterSink&) = delete;

  // Closes what is open and aims the next byte at this destination.
  void aim(PrinterDestination destination);
  // Appends the bytes; false when the sink has failed (now or before). Of bytes beyond the
  // destination's limit none are taken, and the sink fails.
  bool write(std::string_view bytes);
  bool failed() const { return failed_; }
  // Ends the output: closes the file, or closes the pipe and waits for the command, whose
  // non-zero exit counts as a failure.
  void close();

 private:
  bool open();
  bool openFile();
  bool startCommand();
  bool writeToFile(std::string_view bytes);
  bool writeToPipe(std::string_view bytes);
  void fail(const std::string& what);
  std::string commandText() const;

  Terminal& terminal_;
  PrinterDestination destination_;
  int fd_ = -1;
  pid_t child_ = -1;
  std::uint64_t taken_ = 0;  // bytes taken since the sink was aimed
  bool failed_ = false;
};

// Splits a command line into words at blanks and tabs; nothing is expanded or quoted.
std::vector<std::string> SplitCommandWords(std::string_view line);

}  // namespace pc
