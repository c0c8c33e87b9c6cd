// Runs a program as a separate process: RunProcess runs it to its end with stdin from a string
// or a file and stdout and stderr caught; StartedProcess keeps it running while the test talks to
// it (a pipe held open on its stdin, or a pseudo-terminal whose master side the test holds),
// sends it signals and waits, within a time limit, for it to end or stop.
#pragma once

#include <sys/types.h>
#include <termios.h>

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace testing_support {

struct ProcessResult {
  int status = -1;        // exit status, or -1 when the process did not exit normally
  int signal = 0;         // the signal that ended it, or stopped it
  bool stopped = false;   // stopped by `signal`, not ended
  bool timedOut = false;  // still running at the time limit (RunProcess then kills it)
  std::string out;        // stdout and stderr when caught
  std::string err;
};

// Where the process's stdin comes from.
enum class Source {
  kText,      // ProcessOptions::input
  kFile,      // ProcessOptions::inputFile
  kHeldOpen,  // a pipe the test writes to and closes (StartedProcess::write, closeInput)
  kTerminal,  // the pseudo-terminal
};

// Where its stdout or stderr goes.
enum class Sink {
  kCaught,    // read into ProcessResult once the process has ended
  kFile,      // ProcessOptions::outputFile or errorFile
  kNowhere,   // /dev/null
  kTerminal,  // the pseudo-terminal
  kClosed,    // no such stream at all
};

struct TerminalSize {
  unsigned short rows = 24, columns = 80, widthPx = 0, heightPx = 0;
};

struct ProcessOptions {
  std::filesystem::path directory = ".";
  Source in = Source::kText;
  std::string input;
  std::filesystem::path inputFile;
  Sink out = Sink::kCaught;
  std::filesystem::path outputFile;
  Sink err = Sink::kCaught;
  std::filesystem::path errorFile;
  TerminalSize terminal;  // of the pseudo-terminal, made when a stream is on it
  int extraFd = -1;       // given to the process as its fd 3
  // NAME=value entries, added to an empty environment (with PATH=/usr/bin:/bin unless they name
  // PATH) or, when inherited, to this process's own.
  std::vector<std::string> environment;
  bool inheritEnvironment = false;
  bool searchPath = false;       // a program name without '/' is looked up on PATH
  bool ownProcessGroup = false;  // a new process group, every signal at its default disposition
  bool asNobody = false;         // as the unprivileged user "nobody" (through setpriv)
  std::optional<uint64_t> fileSizeLimit;      // RLIMIT_FSIZE in bytes for the process
  std::optional<uint64_t> addressSpaceLimit;  // RLIMIT_AS in bytes
  bool directoryRemoved = false;              // the directory is removed once the process is in it
  std::chrono::milliseconds timeLimit = std::chrono::seconds(60);  // RunProcess's; then killed
};

class StartedProcess {
 public:
  StartedProcess(const std::vector<std::string>& argv, const ProcessOptions& options);
  ~StartedProcess();  // kills the process if it still runs
  StartedProcess(const StartedProcess&) = delete;
  StartedProcess& operator=(const StartedProcess&) = delete;

  // False when the program was not found or could not be executed.
  bool started() const { return started_; }

  // Writes to its stdin: the held-open pipe or the terminal's master side.
  void write(std::string_view text);
  void closeInput();
  void signal(int number);

  // Waits at most `limit` for the process to end (or, with orStop, to stop). While it runs the
  // result says timedOut; stdout and stderr are filled in once it has ended.
  ProcessResult wait(std::chrono::milliseconds limit, bool orStop = false);

  // Reads what the process wrote to the terminal, waiting at most `limit` for something; false
  // when nothing came.
  bool readTerminal(std::chrono::milliseconds limit);
  const std::string& terminalOutput() const { return terminalOutput_; }
  // The terminal's current settings, as the process sees them.
  termios terminalSettings() const;

 private:
  std::filesystem::path scratch_;
  pid_t pid_ = -1;
  bool started_ = false;
  std::optional<ProcessResult> ended_;
  int input_ = -1;   // the held-open pipe's writing end
  int master_ = -1;  // the pseudo-terminal's two sides
  int slave_ = -1;
  std::string terminalOutput_;
};

ProcessResult RunProcess(const std::vector<std::string>& argv, const ProcessOptions& options);

// The command that runs argv as nobody, for a test run by root.
std::vector<std::string> AsNobody(const std::vector<std::string>& argv);

// The program's path on this process's PATH, or empty.
std::filesystem::path FindProgram(const std::string& name);

}  // namespace testing_support
