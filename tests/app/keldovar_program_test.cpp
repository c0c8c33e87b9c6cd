// The real keldovar program, run through pipes.
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <thread>

#include "tests/app/dialogue_expectations.h"

// POSIX leaves this declaration to the program; it is passed on so that the child inherits the
// test's environment.
extern char** environ;

namespace {

using namespace keldovar_test;
using Clock = std::chrono::steady_clock;

struct Outcome {
  int status = -1;  // exit status; -1 when the program did not end by itself in time
  std::string out;
  std::string err;
  Clock::duration afterClose{};  // from closing its stdin to its end
};

// Starts keldovar, writes the input, keeps stdin open for holdOpen and then closes it, reads
// stdout and stderr to their end and waits at most `limit` after the close.
Outcome RunKeldovar(const std::string& input, std::chrono::milliseconds holdOpen = {},
                    std::chrono::milliseconds limit = std::chrono::seconds(10)) {
  // In each pair, index 0 is the reading end and index 1 the writing end.
  int in[2], out[2], err[2];
  EXPECT_EQ(pipe(in), 0);
  EXPECT_EQ(pipe(out), 0);
  EXPECT_EQ(pipe(err), 0);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, in[0], STDIN_FILENO);
  posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
  posix_spawn_file_actions_adddup2(&actions, err[1], STDERR_FILENO);
  // File actions run in the order added, so the originals close after their duplicates exist. If
  // the child kept its copy of in[1], its stdin would not reach end of file when the test closes
  // its own.
  for (int fd : {in[0], in[1], out[0], out[1], err[0], err[1]})
    posix_spawn_file_actions_addclose(&actions, fd);
  char path[] = KELDOVAR_PATH;
  char* argv[] = {path, nullptr};
  pid_t pid = 0;
  EXPECT_EQ(posix_spawn(&pid, path, &actions, nullptr, argv, environ), 0);
  posix_spawn_file_actions_destroy(&actions);
  // The parent drops the child's ends; holding out[1] or err[1] open would keep the reads below
  // from seeing the end of the output.
  close(in[0]);
  close(out[1]);
  close(err[1]);

  // Without this, writing to a child that has already ended would kill the test process instead of
  // making write return an error.
  signal(SIGPIPE, SIG_IGN);
  // All input is written before any output is read, so it has to be short enough to fit in the
  // pipe's buffer.
  EXPECT_EQ(write(in[1], input.data(), input.size()), static_cast<ssize_t>(input.size()));
  std::this_thread::sleep_for(holdOpen);
  close(in[1]);
  // The clock starts after the close, so holdOpen counts neither towards the limit nor towards
  // afterClose.
  const auto closed = Clock::now();

  Outcome o;
  pollfd fds[2] = {{out[0], POLLIN, 0}, {err[0], POLLIN, 0}};
  std::string* sinks[2] = {&o.out, &o.err};
  int open = 2;
  while (open > 0 && Clock::now() - closed < limit) {
    // The 50 ms timeout brings control back to the deadline check even when the child stays
    // silent.
    if (poll(fds, 2, 50) <= 0) continue;
    for (int i = 0; i < 2; ++i) {
      // POLLHUP counts as readable because a closed pipe may report nothing else; the read then
      // returns 0 and the descriptor is retired. Poll ignores entries whose fd is -1.
      if (fds[i].fd < 0 || !(fds[i].revents & (POLLIN | POLLHUP))) continue;
      char buffer[4096];
      const ssize_t n = read(fds[i].fd, buffer, sizeof buffer);
      if (n > 0) {
        sinks[i]->append(buffer, static_cast<size_t>(n));
      } else {
        close(fds[i].fd);
        fds[i].fd = -1;
        --open;
      }
    }
  }
  int status = 0;
  // Closed outputs do not prove that the process has ended, so its exit is polled under the same
  // deadline. A late child is killed and then reaped, and -1 replaces the status that the kill
  // left.
  while (waitpid(pid, &status, WNOHANG) == 0) {
    if (Clock::now() - closed >= limit) {
      kill(pid, SIGKILL);
      waitpid(pid, &status, 0);
      status = -1;
      break;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  o.afterClose = Clock::now() - closed;
  for (const pollfd& p : fds)
    if (p.fd >= 0) close(p.fd);
  // Death by a signal also gives -1, since no exit status exists then.
  o.status = status >= 0 && WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return o;
}

TEST(KeldovarProgramTest, NoLinesTranscript) {
  const Outcome o = RunKeldovar("1\n0\n");
  EXPECT_EQ(o.status, 0);
  // A pipe has no terminal echo, so the answers within the expected text are printed by the
  // program itself.
  EXPECT_EQ(o.out, kQuestionBlock + "Input an integer between 1 and 3.1\n" +
                       "Number of lines in message? 0\n" + "Well, thanks for the exercise.\n");
  EXPECT_EQ(o.err, "");
}

TEST(KeldovarProgramTest, WholeDialogueThenTheSignWaitsForItsKey) {
  // The answers 2.5 and 300,5 repeat their questions without a message, while abc earns "Redo from
  // start". The input ends after the second line of text, so the wait for a key fails and the
  // status is 1.
  const Outcome o = RunKeldovar("2.5\n2\nabc\n2\n300,5\n1,14\n  HELLO \ncaf\u00E9\n");
  EXPECT_EQ(o.status, 1);
  EXPECT_EQ(o.out, kQuestionBlock + kResolutionPrompt + "2.5\n" + kResolutionPrompt + "2\n" +
                       kLineCountPrompt + "abc\nRedo from start\n" + kLineCountPrompt + "2\n" +
                       ColorChart() + kColorPrompt + "300,5\n" + kColorPrompt + "1,14\n" +
                       "\nLine 1 of message?\n  HELLO \nLine 2 of message?\ncaf\u00E9\n");
  EXPECT_EQ(o.err, "keldovar: end of input while waiting for a key\n");
}

TEST(KeldovarProgramTest, ClosingStdinMidDialogueEndsAtOnceWithStatusOne) {
  // Holding stdin open for 200 ms lets the program reach the line count question before the input
  // ends.
  const Outcome o = RunKeldovar("1\n", std::chrono::milliseconds(200), std::chrono::seconds(1));
  EXPECT_EQ(o.status, 1);
  EXPECT_LT(o.afterClose, std::chrono::seconds(1));
  EXPECT_EQ(o.out, kQuestionBlock + kResolutionPrompt + "1\n" + kLineCountPrompt);
  EXPECT_EQ(o.err, "keldovar: end of input while waiting for an answer\n");
}

}  // namespace
