/*
 * Prepares descriptors, arguments and environment in the parent, forks, and lets the child rewire
 * itself before exec. A close-on-exec pipe tells the constructor whether exec succeeded. Caught
 * output goes to files in a scratch folder, so a child cannot block on output that is not being
 * read, and wait loads those files once the child has ended. Terminal output instead gathers in
 * memory through readTerminal, which wait also calls. The final result is kept in ended_; from
 * then on the pid has been reaped and must not be signalled.
 */
#include "tests/support/process_runner.h"

#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <csignal>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <thread>

extern char** environ;

namespace testing_support {

namespace {

// A file that does not exist gives an empty string, which is what wait reports for a stream sent
// elsewhere.
std::string ReadWhole(const std::filesystem::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

// The descriptor moved to 10 or above, closed on exec: a child's fds 0 to 3 are then given
// from descriptors that none of them can overwrite.
int Lifted(int fd) {
  if (fd < 0) return -1;
  const int lifted = fcntl(fd, F_DUPFD_CLOEXEC, 10);
  close(fd);
  return lifted;
}

// For the terminal this returns the shared descriptor itself, not a copy, so the caller must not
// close it along with the others.
int OpenFor(Sink sink, const std::filesystem::path& file, int terminal) {
  switch (sink) {
    case Sink::kCaught:
    case Sink::kFile: return Lifted(open(file.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644));
    case Sink::kNowhere: return Lifted(open("/dev/null", O_WRONLY));
    case Sink::kTerminal: return terminal;
    case Sink::kClosed: return -1;
  }
  return -1;
}

std::vector<std::string> Environment(const ProcessOptions& options) {
  std::vector<std::string> env;
  // Compares names up to and including the '=': against "PATH=" the first 5 characters count, so
  // "PATHS=x" does not match.
  const auto named = [&](const std::string& entry, const std::string& other) {
    const size_t n = other.find('=');
    return entry.compare(0, n + 1, other, 0, n + 1) == 0;
  };
  // An inherited entry is dropped when the options set the same name, so the child does not see
  // two values for it.
  if (options.inheritEnvironment)
    for (char** e = environ; *e; ++e)
      if (std::none_of(options.environment.begin(), options.environment.end(),
                       [&](const std::string& own) { return named(*e, own); }))
        env.emplace_back(*e);
  env.insert(env.end(), options.environment.begin(), options.environment.end());
  if (!options.inheritEnvironment &&
      std::none_of(env.begin(), env.end(), [&](const std::string& e) { return named(e, "PATH="); }))
    env.emplace_back("PATH=/usr/bin:/bin");
  return env;
}

// The pointers lead into the strings of words, which must stay alive and unchanged until exec;
// execve needs the closing null.
std::vector<char*> Pointers(std::vector<std::string>& words) {
  std::vector<char*> pointers;
  for (std::string& w : words) pointers.push_back(w.data());
  pointers.push_back(nullptr);
  return pointers;
}

// In the child: fd becomes target, kept across exec.
bool Give(int fd, int target) {
  // dup2 onto the same number does nothing and would leave close-on-exec set, so the flag is
  // cleared here. A real dup2 copy starts without it.
  if (fd == target) return fcntl(fd, F_SETFD, 0) == 0;
  return dup2(fd, target) == target;
}

}  // namespace

std::vector<std::string> AsNobody(const std::vector<std::string>& argv) {
  std::vector<std::string> out = {"/usr/bin/setpriv", "--reuid=65534", "--regid=65534",
                                  "--clear-groups", "--"};
  out.insert(out.end(), argv.begin(), argv.end());
  return out;
}

// Empty PATH elements are skipped, not read as the current directory: "/usr/bin::/bin" tries two
// folders.
std::filesystem::path FindProgram(const std::string& name) {
  std::istringstream path(std::getenv("PATH") ? std::getenv("PATH") : "");
  for (std::string directory; std::getline(path, directory, ':');) {
    std::filesystem::path candidate = std::filesystem::path(directory) / name;
    if (!directory.empty() && access(candidate.c_str(), X_OK) == 0) return candidate;
  }
  return {};
}

StartedProcess::StartedProcess(const std::vector<std::string>& argv,
                               const ProcessOptions& options) {
  char scratchName[] = "/tmp/vorpex-process-XXXXXX";
  scratch_ = mkdtemp(scratchName);
  std::vector<std::string> command = options.asNobody ? AsNobody(argv) : argv;
  // The lookup uses this process's PATH, not the one in options.environment. A name not found
  // becomes "", which execve rejects, so started() is false.
  if (options.searchPath && command[0].find('/') == std::string::npos)
    command[0] = FindProgram(command[0]).string();
  std::vector<std::string> env = Environment(options);
  const std::vector<char*> args = Pointers(command), envp = Pointers(env);

  if (options.in == Source::kTerminal || options.out == Sink::kTerminal ||
      options.err == Sink::kTerminal) {
    winsize size{options.terminal.rows, options.terminal.columns, options.terminal.widthPx,
                 options.terminal.heightPx};
    // Returning early leaves pid_ at -1, which wait turns into status 127.
    if (openpty(&master_, &slave_, nullptr, nullptr, &size) != 0) return;
    master_ = Lifted(master_);
    slave_ = Lifted(slave_);
  }
  int streams[3] = {-1, -1, -1};
  switch (options.in) {
    case Source::kText:
      // The temporary stream is flushed and closed at the end of this statement, before the file
      // is opened for reading.
      std::ofstream(scratch_ / "stdin", std::ios::binary) << options.input;
      streams[0] = Lifted(open((scratch_ / "stdin").c_str(), O_RDONLY));
      break;
    case Source::kFile: streams[0] = Lifted(open(options.inputFile.c_str(), O_RDONLY)); break;
    case Source::kHeldOpen: {
      int p[2] = {-1, -1};
      if (pipe(p) != 0) return;
      streams[0] = Lifted(p[0]);
      // Being close-on-exec, the writing end does not survive in the program, so closeInput really
      // gives it end of input.
      input_ = Lifted(p[1]);
      break;
    }
    case Source::kTerminal: streams[0] = slave_; break;
  }
  streams[1] = OpenFor(
      options.out, options.out == Sink::kFile ? options.outputFile : scratch_ / "stdout", slave_);
  streams[2] = OpenFor(
      options.err, options.err == Sink::kFile ? options.errorFile : scratch_ / "stderr", slave_);
  // Lifted closes what it is given, so it gets a duplicate and the caller's descriptor stays open.
  const int extra = options.extraFd >= 0 ? Lifted(dup(options.extraFd)) : -1;
  int report[2] = {-1, -1};  // closed by a successful exec; else the child writes to it
  const bool ready = (options.in == Source::kTerminal || streams[0] >= 0) &&
                     (options.out == Sink::kClosed || streams[1] >= 0) && streams[2] >= 0 &&
                     (options.extraFd < 0 || extra >= 0) && pipe2(report, O_CLOEXEC) == 0;

  if (ready) pid_ = fork();
  if (pid_ == 0) {
    if (options.ownProcessGroup) {
      setpgid(0, 0);
      // Ignored signals stay ignored across exec, including the SIGPIPE that write ignores in this
      // process.
      for (int signal = 1; signal < NSIG; ++signal) std::signal(signal, SIG_DFL);
    }
    // After the first failure the remaining steps are skipped and control falls through to the
    // failure report.
    bool ok = true;
    for (int fd = 0; fd < 3; ++fd) {
      if (streams[fd] < 0)
        close(fd);  // only a closed stdout has none
      else
        ok = ok && Give(streams[fd], fd);
    }
    if (extra >= 0) ok = ok && Give(extra, 3);
    ok = ok && chdir(options.directory.c_str()) == 0;
    if (options.directoryRemoved) ok = ok && rmdir(options.directory.c_str()) == 0;
    for (const auto& [resource, bytes] : {std::pair{RLIMIT_FSIZE, options.fileSizeLimit},
                                          std::pair{RLIMIT_AS, options.addressSpaceLimit}}) {
      const rlimit limit = {bytes.value_or(RLIM_INFINITY), bytes.value_or(RLIM_INFINITY)};
      if (bytes) ok = ok && setrlimit(resource, &limit) == 0;
    }
    if (ok) execve(args[0], args.data(), envp.data());
    const char failed = 1;
    (void)!::write(report[1], &failed, 1);
    // _exit skips the exit handlers and stream buffers copied from the test process.
    _exit(127);
  }
  // The slave side stays open for terminalSettings and until the destructor runs.
  for (int fd : {streams[0], streams[1], streams[2], extra})
    if (fd >= 0 && fd != slave_) close(fd);
  // The parent's writing end must go first, or the read below would not see end of file after a
  // successful exec.
  if (report[1] >= 0) close(report[1]);
  char failed = 0;
  // Blocks until exec or failure: 0 bytes means exec closed the pipe, 1 byte means the child
  // reported an error.
  started_ = pid_ > 0 && read(report[0], &failed, 1) == 0;
  if (report[0] >= 0) close(report[0]);
}

StartedProcess::~StartedProcess() {
  if (pid_ > 0 && !ended_) {
    kill(pid_, SIGKILL);
    waitpid(pid_, nullptr, 0);
  }
  for (int fd : {input_, master_, slave_})
    if (fd >= 0) close(fd);
  std::filesystem::remove_all(scratch_);
}

void StartedProcess::write(std::string_view text) {
  std::signal(SIGPIPE, SIG_IGN);  // a program that has ended fails the test, not its process
  // Without a held-open pipe, or after closeInput, the text goes to the terminal's master side.
  const int fd = input_ >= 0 ? input_ : master_;
  EXPECT_EQ(::write(fd, text.data(), text.size()), static_cast<ssize_t>(text.size()));
}

void StartedProcess::closeInput() {
  if (input_ >= 0) close(input_);
  input_ = -1;
}

void StartedProcess::signal(int number) {
  if (pid_ > 0 && !ended_) kill(pid_, number);
}

ProcessResult StartedProcess::wait(std::chrono::milliseconds limit, bool orStop) {
  if (ended_) return *ended_;
  if (pid_ <= 0) {
    ended_ = ProcessResult{};
    ended_->status = 127;
    ended_->err = "the program could not be started";
    return *ended_;
  }
  const auto deadline = std::chrono::steady_clock::now() + limit;
  for (;;) {
    int status = 0;
    if (waitpid(pid_, &status, WNOHANG | (orStop ? WUNTRACED : 0)) == pid_) {
      ProcessResult result;
      if (WIFSTOPPED(status)) {
        // A stop is not stored in ended_, so the process can be continued and waited for again.
        result.stopped = true;
        result.signal = WSTOPSIG(status);
        return result;
      }
      // An exit with 3 gives status 3, signal 0; death by SIGKILL gives status -1, signal 9.
      result.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
      result.signal = WIFSIGNALED(status) ? WTERMSIG(status) : 0;
      // Collects what the program left in the terminal before it ended.
      while (readTerminal(std::chrono::milliseconds(0))) {
      }
      result.out = ReadWhole(scratch_ / "stdout");
      result.err = ReadWhole(scratch_ / "stderr");
      ended_ = result;
      return result;
    }
    // Checked after waitpid, so even a zero limit notices a process that has already ended.
    if (std::chrono::steady_clock::now() >= deadline) {
      ProcessResult running;
      running.timedOut = true;
      return running;
    }
    // With a terminal, the poll inside readTerminal does the pausing; otherwise sleep keeps the
    // loop from spinning.
    if (!readTerminal(std::chrono::milliseconds(2)) && master_ < 0)
      std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
}

bool StartedProcess::readTerminal(std::chrono::milliseconds limit) {
  if (master_ < 0) return false;
  pollfd p{master_, POLLIN, 0};
  if (poll(&p, 1, static_cast<int>(limit.count())) <= 0 || !(p.revents & POLLIN)) return false;
  char buffer[65536];
  const ssize_t n = read(master_, buffer, sizeof buffer);
  if (n <= 0) return false;
  terminalOutput_.append(buffer, static_cast<size_t>(n));
  return true;
}

termios StartedProcess::terminalSettings() const {
  termios settings{};
  EXPECT_EQ(tcgetattr(slave_, &settings), 0);
  return settings;
}

ProcessResult RunProcess(const std::vector<std::string>& argv, const ProcessOptions& options) {
  StartedProcess process(argv, options);
  ProcessResult result = process.wait(options.timeLimit);
  if (!result.timedOut) return result;
  process.signal(SIGKILL);
  // Reaps the killed process and keeps the output it had written so far. The two fields are then
  // overwritten, so a program that exits just before the kill still counts as timed out.
  result = process.wait(std::chrono::hours(1));
  result.status = -1;
  result.timedOut = true;
  return result;
}

}  // namespace testing_support
