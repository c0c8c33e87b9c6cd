// The real keldovar program with its stdin on a pseudo-terminal: while it waits for the sign's
// key the terminal is raw; every way out puts the settings back, and a stop (Ctrl-Z) does too
// until the program is continued.
#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <filesystem>
#include <string>
#include <thread>

#include "tests/support/scratch_directory.h"

namespace {

using Clock = std::chrono::steady_clock;

// A pseudo-terminal whose far side is keldovar's stdin; stdout and stderr go nowhere.
class TerminalRun {
 public:
  TerminalRun() {
    master_ = posix_openpt(O_RDWR | O_NOCTTY);
    EXPECT_GE(master_, 0);
    EXPECT_EQ(grantpt(master_), 0);
    EXPECT_EQ(unlockpt(master_), 0);
    const std::string name = ptsname(master_);
    slave_ = open(name.c_str(), O_RDWR | O_NOCTTY);
    EXPECT_GE(slave_, 0);
    const std::filesystem::path directory = testing_support::FreshScratchDirectoryForCurrentTest();
    pid_ = fork();
    if (pid_ == 0) {
      setpgid(0, 0);
      // Dispositions as a shell gives them, whatever this test process ignores.
      for (int signal = 1; signal < NSIG; ++signal) std::signal(signal, SIG_DFL);
      const int nowhere = open("/dev/null", O_WRONLY);
      if (chdir(directory.c_str()) != 0 || nowhere < 0) _exit(127);
      dup2(slave_, STDIN_FILENO);
      dup2(nowhere, STDOUT_FILENO);
      dup2(nowhere, STDERR_FILENO);
      char path[] = KELDOVAR_PATH;
      char* argv[] = {path, nullptr};
      char* envp[] = {nullptr};
      execve(path, argv, envp);
      _exit(127);
    }
  }
  ~TerminalRun() {
    if (pid_ > 0 && !ended_) {
      kill(pid_, SIGKILL);
      waitpid(pid_, nullptr, 0);
    }
    close(master_);
    close(slave_);
  }
  TerminalRun(const TerminalRun&) = delete;
  TerminalRun& operator=(const TerminalRun&) = delete;

  void type(const std::string& keys) {
    EXPECT_EQ(write(master_, keys.data(), keys.size()), static_cast<ssize_t>(keys.size()));
  }
  // Line mode with echo, as a shell leaves a terminal.
  bool lineMode() const {
    termios t;
    if (tcgetattr(slave_, &t) != 0) return false;
    return (t.c_lflag & ICANON) && (t.c_lflag & ECHO);
  }
  // Waits until the terminal is (or is no longer) in line mode; false after five seconds.
  bool waitForLineMode(bool wanted) const {
    const auto end = Clock::now() + std::chrono::seconds(5);
    while (lineMode() != wanted) {
      if (Clock::now() > end) return false;
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return true;
  }
  void send(int signal) { kill(pid_, signal); }
  // waitpid's status once the program ends or stops; -1 after five seconds.
  int wait(int options = 0) {
    const auto end = Clock::now() + std::chrono::seconds(5);
    int status = 0;
    while (waitpid(pid_, &status, WNOHANG | options) == 0) {
      if (Clock::now() > end) return -1;
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    ended_ = WIFEXITED(status) || WIFSIGNALED(status);
    return status;
  }

 private:
  int master_ = -1;
  int slave_ = -1;
  pid_t pid_ = -1;
  bool ended_ = false;
};

const std::string kAnswers = "1\n1\n1,14\nHI\n";

struct Ending {
  int signal;
  const char* name;
};

void PrintTo(const Ending& e, std::ostream* os) {
  *os << "SIG" << e.name;
}

class TerminalSignalTest : public testing::TestWithParam<Ending> {};

TEST_P(TerminalSignalTest, PutsTheSettingsBackAndEndsByTheSignal) {
  TerminalRun run;
  ASSERT_TRUE(run.lineMode());
  run.type(kAnswers);
  ASSERT_TRUE(run.waitForLineMode(false)) << "no raw key wait";
  run.send(GetParam().signal);
  const int status = run.wait();
  ASSERT_TRUE(WIFSIGNALED(status)) << "status " << status;
  EXPECT_EQ(WTERMSIG(status), GetParam().signal);
  EXPECT_TRUE(run.lineMode());
}

INSTANTIATE_TEST_SUITE_P(
    Signals, TerminalSignalTest,
    testing::Values(Ending{SIGPIPE, "PIPE"}, Ending{SIGALRM, "ALRM"}, Ending{SIGUSR1, "USR1"},
                    Ending{SIGUSR2, "USR2"}, Ending{SIGTERM, "TERM"}, Ending{SIGHUP, "HUP"},
                    Ending{SIGINT, "INT"}, Ending{SIGQUIT, "QUIT"}, Ending{SIGVTALRM, "VTALRM"},
                    Ending{SIGRTMIN + 1, "RTMIN1"}),
    [](const testing::TestParamInfo<Ending>& info) { return std::string(info.param.name); });

TEST(TerminalStopTest, CtrlZRestoresTheTerminalAndContinuingMakesTheKeysRawAgain) {
  TerminalRun run;
  run.type(kAnswers);
  ASSERT_TRUE(run.waitForLineMode(false));
  run.send(SIGTSTP);
  const int stopped = run.wait(WUNTRACED);
  ASSERT_TRUE(WIFSTOPPED(stopped)) << "status " << stopped;
  EXPECT_TRUE(run.lineMode());
  run.send(SIGCONT);
  ASSERT_TRUE(run.waitForLineMode(false)) << "line mode after continuing";
  run.type("x");  // one key, without Enter: saves the BMP
  const int status = run.wait();
  ASSERT_TRUE(WIFEXITED(status)) << "status " << status;
  EXPECT_EQ(WEXITSTATUS(status), 0);
  EXPECT_TRUE(run.lineMode());
}

}  // namespace
