// The real keldovar program with its stdin on a pseudo-terminal: while it waits for the sign's
// key the terminal is raw; every way out puts the settings back, and a stop (Ctrl-Z) does too
// until the program is continued.
#include <termios.h>

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <string>
#include <thread>

#include "tests/support/process_runner.h"
#include "tests/support/scratch_directory.h"

namespace {

using Clock = std::chrono::steady_clock;
using testing_support::ProcessResult;

// keldovar with its stdin on a pseudo-terminal, in a process group of its own with the signal
// dispositions a shell gives (whatever this test process ignores); stdout and stderr go nowhere.
class TerminalRun {
 public:
  TerminalRun() : process_({KELDOVAR_PATH}, Options()) {}

  void type(const std::string& keys) { process_.write(keys); }
  // Line mode with echo, as a shell leaves a terminal.
  bool lineMode() const {
    const termios t = process_.terminalSettings();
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
  void send(int signal) { process_.signal(signal); }
  // How the program ended (or, with orStop, stopped); timedOut after five seconds.
  ProcessResult wait(bool orStop = false) { return process_.wait(std::chrono::seconds(5), orStop); }

 private:
  static testing_support::ProcessOptions Options() {
    testing_support::ProcessOptions options;
    options.directory = testing_support::FreshScratchDirectoryForCurrentTest();
    options.in = testing_support::Source::kTerminal;
    options.out = options.err = testing_support::Sink::kNowhere;
    options.ownProcessGroup = true;
    return options;
  }
  testing_support::StartedProcess process_;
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
  const ProcessResult ended = run.wait();
  ASSERT_NE(ended.signal, 0) << "status " << ended.status << (ended.timedOut ? ", running" : "");
  EXPECT_EQ(ended.signal, GetParam().signal);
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
  const ProcessResult stopped = run.wait(true);
  ASSERT_TRUE(stopped.stopped) << "status " << stopped.status;
  EXPECT_TRUE(run.lineMode());
  run.send(SIGCONT);
  ASSERT_TRUE(run.waitForLineMode(false)) << "line mode after continuing";
  run.type("x");  // one key, without Enter: saves the BMP
  const ProcessResult ended = run.wait();
  ASSERT_NE(ended.status, -1) << "signal " << ended.signal << (ended.timedOut ? ", running" : "");
  EXPECT_EQ(ended.status, 0);
  EXPECT_TRUE(run.lineMode());
}

}  // namespace
