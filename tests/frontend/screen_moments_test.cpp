// The machine gives an attached front end its moments, and waits for keys poll it when it
// supplies the keys.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>

#include "machine/console/machine_console.h"
#include "machine/mouse/mouse_driver.h"
#include "machine/video/video_adapter.h"
#include "platform/core/program_stop.h"
#include "tests/frontend/recording_front_end.h"
#include "tests/support/test_terminal.h"

namespace {

using pc::ScreenMoment;
using testing::Each;
using testing::ElementsAre;
using testing_support::RecordingFrontEnd;
using testing_support::TestMachine;

// Each action runs on a fresh machine and must report its moment exactly once; a second report
// fails as a missing one does.
TEST(ScreenMomentsTest, EachDeviceReportsItsMoment) {
  struct Case {
    const char* what;
    std::function<void(pc::Machine&)> act;
    ScreenMoment moment;
  };
  const std::vector<Case> cases = {
      {"key poll", [](pc::Machine& m) { m.keyboard().poll(); }, ScreenMoment::kKeyPoll},
      {"key wait", [](pc::Machine& m) { m.keyboard().waitKey(); }, ScreenMoment::kKeyWait},
      {"line wait", [](pc::Machine& m) { m.keyboard().readLine(255); }, ScreenMoment::kKeyWait},
      {"mouse call",
       [](pc::Machine& m) {
         // Function 3 of interrupt 33h asks for the mouse position and buttons.
         pc::RegisterSet r;
         r.AX = 0x0003;
         m.interrupt(0x33, r);
       },
       ScreenMoment::kMousePoll},
      {"mode set", [](pc::Machine& m) { m.video().setMode(0x13, true); }, ScreenMoment::kModeSet},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The input already holds a key and a whole line, so both waits can end without a further
    // poll.
    TestMachine t("k\n");
    RecordingFrontEnd frontEnd(t.machine, false);
    t.machine.attachFrontEnd(&frontEnd);
    c.act(t.machine);
    EXPECT_THAT(frontEnd.moments, ElementsAre(c.moment));
  }
}

TEST(ScreenMomentsTest, HeadlessByDefaultAndDetachedFrontEndsHearNothing) {
  TestMachine t("k");
  EXPECT_EQ(t.machine.frontEnd(), nullptr);
  RecordingFrontEnd frontEnd(t.machine, false);
  t.machine.attachFrontEnd(&frontEnd);
  // Attaching null detaches. The "k" in the input lets the wait below return instead of stopping
  // the program.
  t.machine.attachFrontEnd(nullptr);
  t.machine.keyboard().waitKey();
  EXPECT_TRUE(frontEnd.moments.empty());
}

// Attaching connects at once, and a reset must connect the same front end again without a new
// attach.
TEST(ScreenMomentsTest, FrontEndConnectsWhenAttachedAndAfterEveryReset) {
  TestMachine t;
  RecordingFrontEnd frontEnd(t.machine, false);
  t.machine.attachFrontEnd(&frontEnd);
  EXPECT_EQ(frontEnd.connects, 1);
  t.machine.reset();
  EXPECT_EQ(frontEnd.connects, 2);
}

TEST(ScreenMomentsTest, KeyWaitPollsAFrontEndThatSuppliesKeysAndOutlivesTheTerminalInput) {
  TestMachine t;  // the terminal's input has ended
  RecordingFrontEnd frontEnd(t.machine, true);
  // An extended key, zero and scan code 3Bh (F1), arrives during the third update. The wait must
  // poll twice in vain, look at the queue after the third poll, and return both bytes as one key.
  frontEnd.typeAt(3, std::string{'\0', 0x3B});
  t.machine.attachFrontEnd(&frontEnd);
  EXPECT_EQ(t.machine.keyboard().waitKey(), (std::string{'\0', 0x3B}));
  EXPECT_EQ(frontEnd.moments.size(), 3u);
  EXPECT_THAT(frontEnd.moments, Each(ScreenMoment::kKeyWait));
}

// The same ended input as in the test above, but this front end supplies no keys, so nothing could
// ever end the wait and it must throw.
TEST(ScreenMomentsTest, WithoutFrontEndKeysTheEndOfTerminalInputStillStopsTheWait) {
  TestMachine t;
  RecordingFrontEnd frontEnd(t.machine, false);
  t.machine.attachFrontEnd(&frontEnd);
  EXPECT_THROW(t.machine.keyboard().waitKey(), pc::ProgramStop);
}

TEST(ScreenMomentsTest, ConsoleLineFromFrontEndKeysIsEditedAndEchoedAsTyped) {
  TestMachine t;
  RecordingFrontEnd frontEnd(t.machine, true);
  // All the keys arrive in the first update: the backspace takes away the 2, the 3 takes its
  // place, and the return ends the line.
  frontEnd.typeAt(1, "12\b3\r");
  t.machine.attachFrontEnd(&frontEnd);
  t.machine.console().setTextScreen();
  EXPECT_EQ(t.machine.console().inputLine(), "13");
  // On the screen the line as it stands, and the cursor on the next row.
  pc::VideoAdapter& video = t.machine.video();
  // A text cell is two bytes, character then attribute, so the first three characters of the top
  // row lie at even addresses.
  const std::string shown = {static_cast<char>(t.machine.memory().read8(0xB8000)),
                             static_cast<char>(t.machine.memory().read8(0xB8002)),
                             static_cast<char>(t.machine.memory().read8(0xB8004))};
  EXPECT_EQ(shown, "13 ");
  EXPECT_EQ(video.cursor(0).row, 1);
  EXPECT_EQ(video.cursor(0).column, 0);
  // A transcript (input not a terminal) gets the answer and a line end.
  EXPECT_EQ(t.terminal.out(), "13\n");
}

TEST(ScreenMomentsTest, ConsoleNumberAnswerFromFrontEndKeys) {
  TestMachine t;
  RecordingFrontEnd frontEnd(t.machine, true);
  // Both answers are queued at once. The x is no number and brings the redo message; the 7 behind
  // it must stay queued for the second try.
  frontEnd.typeAt(2, "x\r7\r");
  t.machine.attachFrontEnd(&frontEnd);
  t.machine.console().setTextScreen();
  int16_t n = 0;
  t.machine.console().inputNumbers("N", pc::PromptStyle::kQuestion, {&n});
  EXPECT_EQ(n, 7);
  EXPECT_THAT(t.terminal.out(), testing::HasSubstr("Redo from start"));
}

}  // namespace
