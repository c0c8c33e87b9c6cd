// The real keldovar program, run through pipes.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <thread>

#include "tests/app/dialogue_expectations.h"
#include "tests/support/process_runner.h"

namespace {

using namespace keldovar_test;
using Clock = std::chrono::steady_clock;

struct Outcome {
  int status = -1;  // exit status; -1 when the program did not end by itself in time
  std::string out;
  std::string err;
  Clock::duration afterClose{};  // from closing its stdin to its end
};

// Starts keldovar, writes the input, keeps stdin open for holdOpen and then closes it, and waits
// at most `limit` after the close for its end.
Outcome RunKeldovar(const std::string& input, std::chrono::milliseconds holdOpen = {},
                    std::chrono::milliseconds limit = std::chrono::seconds(10)) {
  testing_support::ProcessOptions options;
  options.in = testing_support::Source::kHeldOpen;
  options.inheritEnvironment = true;
  testing_support::StartedProcess keldovar({KELDOVAR_PATH}, options);
  EXPECT_TRUE(keldovar.started());
  keldovar.write(input);
  std::this_thread::sleep_for(holdOpen);
  keldovar.closeInput();
  const auto closed = Clock::now();
  const testing_support::ProcessResult r = keldovar.wait(limit);
  return {r.timedOut ? -1 : r.status, r.out, r.err, Clock::now() - closed};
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
