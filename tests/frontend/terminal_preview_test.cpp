#include "frontend/terminal_preview.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>

#include "machine/console/machine_console.h"
#include "machine/video/video_adapter.h"
#include "tests/frontend/fake_clock.h"
#include "tests/frontend/screen_images.h"
#include "tests/support/test_terminal.h"

namespace {

using namespace std::chrono_literals;
using testing_support::Image;
using testing_support::TestMachine;

std::string Fg(uint32_t rgb) {
  return "\x1b[38;2;" + std::to_string(rgb >> 16) + ";" + std::to_string((rgb >> 8) & 0xFF) + ";" +
         std::to_string(rgb & 0xFF) + "m";
}

std::string Bg(uint32_t rgb) {
  return "\x1b[48;2;" + std::to_string(rgb >> 16) + ";" + std::to_string((rgb >> 8) & 0xFF) + ";" +
         std::to_string(rgb & 0xFF) + "m";
}

const std::string kBlock = "\xE2\x96\x80";  // upper half block
const std::string kLineEnd = "\x1b[0m\n";

TEST(TerminalPreviewTest, TwoPixelRowsPerLineColoursOnlyWhenTheyChangeOddRowOnDefaultBackground) {
  constexpr uint32_t A = 0xFF0000, B = 0x00FF00, C = 0x0000FF, E = 0x102030;
  const pc::ScreenImage image = Image(3, {A, A, B,    // row 0: upper halves of line 1
                                          C, C, C,    // row 1: lower halves of line 1
                                          E, E, A});  // row 2: alone on line 2
  const std::string expected = Fg(A) + Bg(C) + kBlock + kBlock + Fg(B) + kBlock + kLineEnd +
                               "\x1b[49m" + Fg(E) + kBlock + kBlock + Fg(A) + kBlock + kLineEnd;
  EXPECT_EQ(pc::RenderHalfBlocks(image, {3, 3}), expected);
}

TEST(TerminalPreviewTest, ResamplesToFitWithRoundedMeans) {
  // 4 x 4 in 2 columns and 2 lines (one kept for the prompt, so 2 pixel rows): factor 2.
  const pc::ScreenImage image = Image(4, {0x100000, 0x110000, 0x000000, 0x000000,  //
                                          0x100000, 0x110000, 0x000000, 0x000004,  //
                                          0x0000FF, 0x0000FF, 0x00FF00, 0x00FF00,  //
                                          0x0000FF, 0x0000FF, 0x00FF00, 0x00FE00});
  // Means: (16 + 17 + 16 + 17) / 4 = 16.5 -> 17; 4 / 4 = 1; (255 * 3 + 254) / 4 = 254.75 -> 255.
  const std::string expected =
      Fg(0x110000) + Bg(0x0000FF) + kBlock + Fg(0x000001) + Bg(0x00FF00) + kBlock + kLineEnd;
  EXPECT_EQ(pc::RenderHalfBlocks(image, {2, 2}), expected);
  // The height decides when it needs the larger factor: 4 rows in 1 + 1 lines need factor 2.
  EXPECT_EQ(pc::RenderHalfBlocks(image, {80, 2}), expected);
}

TEST(TerminalPreviewTest, ThePartDrawnIsShownAndTheWholeScreenWhenItFillsMostOfIt) {
  constexpr uint32_t O = 0x000000, X = 0xFFFFFF;
  struct Case {
    const char* what;
    std::vector<uint32_t> pixels;  // 4 x 4, a text row 1 pixel high
    std::optional<pc::Rect> area;
  };
  const std::vector<Case> cases = {
      {"blank", {O, O, O, O, O, O, O, O, O, O, O, O, O, O, O, O}, std::nullopt},
      {"one pixel", {O, O, O, O, O, O, X, O, O, O, O, O, O, O, O, O}, pc::Rect{2, 1, 1, 1}},
      {"a prompt below is left out",
       {X, O, O, O, O, O, O, O, O, O, O, O, X, X, O, O},
       pc::Rect{0, 0, 1, 1}},
      {"the prompt alone stays",
       {O, O, O, O, O, O, O, O, O, O, O, O, X, X, O, O},
       pc::Rect{0, 3, 2, 1}},
      {"half the screen or more: all of it",
       {X, O, O, O, O, O, O, O, O, O, O, X, O, O, O, O},
       pc::Rect{0, 0, 4, 4}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(pc::DrawnArea(Image(4, c.pixels), O, 1), c.area);
  }
}

TEST(TerminalPreviewTest, DrawsWhatWasDrawnOnKeyWaitsAndDrawsItAgainInPlace) {
  TestMachine t;
  t.terminal.setOutputIsTerminal(true);
  pc::TerminalPreview preview(t.machine, {}, [] { return pc::TerminalSize{80, 26}; });
  pc::VideoAdapter& video = t.machine.video();

  preview.update(pc::ScreenMoment::kKeyWait);  // text mode: the console mirrors the text
  video.setMode(0x13, true);
  preview.update(pc::ScreenMoment::kModeSet);
  preview.update(pc::ScreenMoment::kMousePoll);
  preview.update(pc::ScreenMoment::kKeyWait);  // a blank screen is not drawn
  EXPECT_EQ(t.terminal.out(), "");

  // A white 4 x 4 block in the corner fills 25 lines of 50 x 50 pixels.
  for (uint16_t y = 0; y < 4; ++y)
    for (uint16_t x = 0; x < 4; ++x) video.writePixel(0, x, y, 15);
  preview.update(pc::ScreenMoment::kKeyWait);
  const std::string first = t.terminal.out();
  EXPECT_EQ(std::count(first.begin(), first.end(), '\n'), 25);
  EXPECT_EQ(first.rfind(Fg(0xFFFFFF) + Bg(0xFFFFFF), 0), 0u) << first.substr(0, 40);
  preview.update(pc::ScreenMoment::kKeyWait);  // nothing changed
  EXPECT_EQ(t.terminal.out(), first);

  // Drawn over while nothing was written after it; below what the console wrote after it.
  video.writePixel(0, 4, 4, 15);
  preview.update(pc::ScreenMoment::kKeyWait);
  const std::string second = t.terminal.out().substr(first.size());
  EXPECT_EQ(second.rfind("\x1b[25F\x1b[J" + Fg(0xFFFFFF), 0), 0u) << second.substr(0, 40);
  t.machine.console().print("hello");
  const std::size_t written = t.terminal.out().size();
  video.writePixel(0, 5, 5, 15);
  preview.update(pc::ScreenMoment::kKeyWait);
  const std::string third = t.terminal.out().substr(written);
  EXPECT_EQ(third.rfind("\x1b[38;2;", 0), 0u) << third.substr(0, 40);  // no cursor move first
}

// A preview on an 80 x 26 terminal by a clock of the test's, in mode 13h.
class TimedPreviewTest : public ::testing::Test {
 protected:
  TimedPreviewTest() {
    t.terminal.setOutputIsTerminal(true);
    t.machine.video().setMode(0x13, true);
    t.machine.video().writePixel(0, 100, 100, 1);  // something to show
  }

  // Whether the moment, after waiting, drew the screen.
  bool drawnAfter(std::chrono::milliseconds wait, pc::ScreenMoment moment) {
    const std::size_t before = t.terminal.out().size();
    clock.advance(wait);
    preview.update(moment);
    return t.terminal.out().size() > before;
  }

  TestMachine t;
  testing_support::FakeClock clock;
  pc::TerminalPreview preview{t.machine, {}, [] { return pc::TerminalSize{80, 26}; }, clock};
};

TEST_F(TimedPreviewTest, KeyPollsLookAtTheScreenAtMostFourTimesASecond) {
  EXPECT_TRUE(drawnAfter(0ms, pc::ScreenMoment::kKeyPoll));  // a polling loop starts
  t.machine.video().writePixel(0, 0, 0, 15);
  EXPECT_FALSE(drawnAfter(pc::TerminalPreview::kPollInterval - 1ms, pc::ScreenMoment::kKeyPoll));
  EXPECT_TRUE(drawnAfter(1ms, pc::ScreenMoment::kKeyPoll));
}

TEST_F(TimedPreviewTest, ALongDrawingIsDrawnAtMostOnceASecondAfterTheLastLook) {
  pc::VideoAdapter& video = t.machine.video();
  EXPECT_FALSE(drawnAfter(999ms, pc::ScreenMoment::kWorking));
  EXPECT_TRUE(drawnAfter(1ms, pc::ScreenMoment::kWorking));
  video.writePixel(0, 0, 0, 15);
  EXPECT_FALSE(drawnAfter(999ms, pc::ScreenMoment::kWorking));
  EXPECT_TRUE(drawnAfter(0ms, pc::ScreenMoment::kKeyWait));
  video.writePixel(0, 1, 0, 15);
  EXPECT_FALSE(drawnAfter(999ms, pc::ScreenMoment::kWorking));  // a second from the key wait
  EXPECT_TRUE(drawnAfter(1ms, pc::ScreenMoment::kWorking));
}

TEST(TerminalPreviewTest, NothingWhenStdoutIsNotATerminal) {
  TestMachine t;
  pc::TerminalPreview preview(t.machine, {}, [] { return pc::TerminalSize{80, 26}; });
  t.machine.video().setMode(0x13, true);
  preview.update(pc::ScreenMoment::kKeyWait);
  EXPECT_EQ(t.terminal.out(), "");
}

}  // namespace
