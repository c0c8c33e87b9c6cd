/*
 * Drives the program's question-and-answer dialogue with typed input and checks what it shows and
 * what it returns. Each run starts on a freshly restarted machine whose whole input is given in
 * advance, so running out of input is itself a case under test. One helper runs the dialogue alone
 * and yields its answers, or nothing when it ends without a sign; the other runs the entire
 * program and yields its exit status. The terminal output holds the prompts and the echoed
 * answers, so it is compared with text built from the shared expectations in the order of the
 * conversation.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "app/dialogue.h"
#include "app/keldovar.h"
#include "machine/console/machine_console.h"
#include "tests/app/dialogue_expectations.h"
#include "tests/support/machine_fixture.h"

namespace {

using namespace keldovar_test;
using keldovar::DialogueAnswers;
using testing::HasSubstr;

class DialogueTest : public testing_support::MachineTest {
 protected:
  // Runs only the dialogue, so the test can inspect the answers without a sign being drawn. The
  // result is empty when the user asks for no lines.
  std::optional<DialogueAnswers> answer(const std::string& input) {
    restart(pc::Environment{}, input);
    return keldovar::RunDialogue(machine().console());
  }
  int run(const std::string& input) {
    restart(pc::Environment{}, input);
    return keldovar::Run(machine());
  }
  // The search resumes one character after each hit, so overlapping occurrences would count
  // separately. The prompts counted here cannot overlap themselves.
  static std::size_t Count(const std::string& text, const std::string& part) {
    std::size_t n = 0;
    for (auto at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++n;
    return n;
  }
};

TEST_F(DialogueTest, NoLinesSaysGoodbyeAndEndsNormallyInTextMode) {
  for (const char* count : {"0", "-3"}) {
    restart(pc::Environment{}, std::string("1\n") + count + "\n");
    // Set after the restart and before the run, so that the 0 expected afterwards can only come
    // from the program putting the flag back.
    gs().forceBios = 1;
    machine().trace().enable(true);
    ASSERT_EQ(keldovar::Run(machine()), 0);
    EXPECT_EQ(terminal().out(), kQuestionBlock + kResolutionPrompt + "1\n" + kLineCountPrompt +
                                    count + "\n" + kGoodbye);
    EXPECT_EQ(terminal().err(), "");
    EXPECT_EQ(gs().forceBios, 0);
    std::vector<uint16_t> modeSets;  // video BIOS function 00h: the only mode set is text mode 3
    for (const auto& r : machine().trace().records()) {
      // The whole AX is kept, so the expected 0003h checks function 00h in the high byte and mode
      // 3 in the low byte together.
      if (r.number == 0x10 && pc::High(r.in.AX) == 0x00) modeSets.push_back(r.in.AX);
    }
    EXPECT_THAT(modeSets, testing::ElementsAre(0x0003));
  }
}

TEST_F(DialogueTest, ResolutionIsAskedUntilItIsOneTwoOrThree) {
  // Six answers go to the resolution prompt: 0, 4, 2.5, -1, an empty line and finally 3. The last
  // 0 answers the line count, which ends the dialogue with no result.
  const auto a = answer("0\n4\n2.5\n-1\n\n3\n0\n");
  EXPECT_FALSE(a);
  EXPECT_EQ(Count(terminal().out(), kResolutionPrompt), 6u);
  EXPECT_THAT(terminal().out(), testing::Not(HasSubstr("Redo from start")));
  for (float choice : {1.0f, 2.0f, 3.0f}) {
    const auto b = answer(std::to_string(static_cast<int>(choice)) + "\n1\n1,2\nx\n");
    ASSERT_TRUE(b);
    EXPECT_EQ(b->modeChoice, choice);
    EXPECT_EQ(Count(terminal().out(), kResolutionPrompt), 1u);
  }
}

TEST_F(DialogueTest, LineCountThatDoesNotReadIsRedone) {
  // Letters, a number beyond 32767 and a number with two decimal points are each refused with the
  // redo message, and the same prompt comes back. The closing 0 is accepted and leads to the
  // goodbye.
  EXPECT_FALSE(answer("1\nabc\n40000\n1.5.\n0\n"));
  EXPECT_EQ(terminal().out(), kQuestionBlock + kResolutionPrompt + "1\n" + kLineCountPrompt +
                                  "abc\nRedo from start\n" + kLineCountPrompt +
                                  "40000\nRedo from start\n" + kLineCountPrompt +
                                  "1.5.\nRedo from start\n" + kLineCountPrompt + "0\n" + kGoodbye);
}

TEST_F(DialogueTest, ColoursOutOfRangeAreAskedAgainWithoutAMessage) {
  // Each of the first four pairs has one number just or far outside 0 to 255, in either position.
  // The fifth pair, 0 and 255, shows that both ends of the range are accepted.
  const auto a = answer("1\n1\n300,5\n-1,5\n5,256\n5,-1\n0,255\nx\n");
  ASSERT_TRUE(a);
  EXPECT_EQ(a->backColor, 0);
  EXPECT_EQ(a->textColor, 255);
  const std::string after = kLineCountPrompt + "1\n";
  const std::string& out = terminal().out();
  // The comparison starts after the echoed line count. It shows the chart printed once, ahead of
  // the first colour prompt, and not again when the colours are asked again.
  EXPECT_EQ(out.substr(out.find(after) + after.size()),
            ColorChart() + kColorPrompt + "300,5\n" + kColorPrompt + "-1,5\n" + kColorPrompt +
                "5,256\n" + kColorPrompt + "5,-1\n" + kColorPrompt + "0,255\n" +
                "\nLine 1 of message?\nx\n");
}

TEST_F(DialogueTest, TextColourBecomesBackgroundXorText) {
  struct Case {
    const char* colours;
    int16_t back, text;
  };
  // Worked in binary, 12 is 1100 and 10 is 1010, so the stored text colour is 0110, or 6. Equal
  // colours give 0, and a text colour of 0 gives the background itself.
  for (const Case& c : {Case{"1,14", 1, 15}, Case{"9,9", 9, 0}, Case{"255,0", 255, 255},
                        Case{"170,85", 170, 255}, Case{"12,10", 12, 6}}) {
    const auto a = answer(std::string("2\n1\n") + c.colours + "\nx\n");
    ASSERT_TRUE(a) << c.colours;
    EXPECT_EQ(a->backColor, c.back) << c.colours;
    EXPECT_EQ(a->textColor, c.text) << c.colours;
  }
}

TEST_F(DialogueTest, LinesAreTrimmedAndMeasured) {
  // The longest line as typed is the first, with ten characters, but the maximum is taken after
  // trimming, so 123456 sets it to 6.
  const auto a = answer("1\n4\n1,14\n   HELLO  \n\n12345\n  123456\n");
  ASSERT_TRUE(a);
  EXPECT_EQ(a->lineCount, 4);
  EXPECT_EQ(a->messageLines, (std::vector<std::string>{"HELLO", "", "12345", "123456"}));
  EXPECT_EQ(a->lineLengths, (std::vector<int16_t>{5, 0, 5, 6}));
  EXPECT_EQ(a->maxLength, 6);
  const std::string& out = terminal().out();
  // The echo keeps the blanks as typed; only the stored lines are trimmed.
  EXPECT_EQ(out.substr(out.find(kColorPrompt)),
            kColorPrompt +
                "1,14\n\nLine 1 of message?\n   HELLO  \nLine 2 of message?\n\n"
                "Line 3 of message?\n12345\nLine 4 of message?\n  123456\n");
}

TEST_F(DialogueTest, EmptyLinesOnlyLeaveMaxLengthZero) {
  const auto a = answer("1\n2\n0,1\n\n   \n");
  ASSERT_TRUE(a);
  EXPECT_EQ(a->lineLengths, (std::vector<int16_t>{0, 0}));
  EXPECT_EQ(a->maxLength, 0);
}

TEST_F(DialogueTest, TypedUtf8IsCodePage437InsideAndUtf8OnTheHost) {
  const auto a = answer("1\n1\n1,14\n caf\u00E9 \u2588\n");
  ASSERT_TRUE(a);
  // Two characters become one byte each, 82h and DBh, so the length is 6, where the same trimmed
  // text takes 9 bytes in UTF-8.
  EXPECT_EQ(a->messageLines[0], "caf\x82 \xDB");
  EXPECT_EQ(a->lineLengths[0], 6);
  EXPECT_THAT(terminal().out(), HasSubstr("Line 1 of message?\n caf\u00E9 \u2588\n"));
}

TEST_F(DialogueTest, AfterTheLastLineTheSignWaitsForItsKey) {
  // The input ends right after the only message line, so the different error text proves that the
  // dialogue finished and the sign stage was reached.
  EXPECT_EQ(run("1\n1\n1,14\nHELLO\n"), 1);
  EXPECT_EQ(terminal().err(), "keldovar: end of input while waiting for a key\n");
}

TEST_F(DialogueTest, EndOfInputAtAnyQuestionStopsWithStatusOne) {
  // The inputs stop in turn at the resolution, the line count, the colours, the first message line
  // and the second one.
  for (const char* input : {"", "1\n", "1\n2\n", "1\n2\n1,14\n", "1\n2\n1,14\nHELLO\n"}) {
    EXPECT_EQ(run(input), 1) << input;
    EXPECT_EQ(terminal().err(), "keldovar: end of input while waiting for an answer\n") << input;
  }
}

}  // namespace
