// Picking under the software cross-hair and the rubber band, on a 640 x 480 256-colour screen
// through both pixel ways, fed by mouse scripts.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "graphics/display/screen_mode.h"
#include "graphics/mouse/mouse_pick.h"
#include "graphics/mouse/mouse_setup.h"
#include "machine/mouse/mouse_driver.h"
#include "machine/mouse/mouse_script.h"
#include "machine/video/video_adapter.h"
#include "platform/core/program_stop.h"
#include "tests/support/machine_fixture.h"

namespace {

using Point = std::pair<int, int>;
using PointSet = std::set<Point>;

constexpr int16_t kCursor = 15;

// A mouse script that lets the test look at the screen at every event query, before the
// script plays its step for that query.
class ObservedScript : public pc::MouseEventSource {
 public:
  ObservedScript(const std::string& text, std::function<void()> observe)
      : script_(pc::ParseMouseScript(text, "test")), observe_(std::move(observe)) {}
  void tick(pc::MouseDriver& driver) override {
    if (observe_) observe_();
    script_.tick(driver);
  }
  bool exhausted() const override { return script_.exhausted(); }

 private:
  pc::MouseScript script_;
  std::function<void()> observe_;
};

// The cross-hair's pixels centred on (cx, cy) that lie on a width x height screen.
PointSet CrossAt(int cx, int cy, int width, int height) {
  PointSet s;
  for (int k = -8; k <= 8; ++k) {
    if (cx + k >= 0 && cx + k < width) s.insert({cx + k, cy});
    if (cy + k >= 0 && cy + k < height) s.insert({cx, cy + k});
  }
  return s;
}

// The outline of the rectangle with corners (ax, ay) and (qx, qy).
PointSet RectangleOutline(int ax, int ay, int qx, int qy) {
  PointSet s;
  for (int x = std::min(ax, qx); x <= std::max(ax, qx); ++x) s.insert({x, ay}), s.insert({x, qy});
  for (int y = std::min(ay, qy); y <= std::max(ay, qy); ++y) s.insert({ax, y}), s.insert({qx, y});
  return s;
}

class MousePickTest : public testing_support::MachineTest {
 protected:
  static constexpr int kWidth = 640;
  static constexpr int kHeight = 480;

  // Library mode 14 with the mouse set up by the mode set; bios picks the BIOS pixel way.
  void startScreen(bool bios, const std::string& profile = "three-button") {
    pc::Environment env;
    env.set("VORPEX_MOUSE", profile);
    restart(env);
    gs().forceBios = bios ? 1 : 0;
    vorpex::SetScreenMode(14, 15, 0, 0);
    ASSERT_EQ(gs().directAccess, bios ? 0 : 1);
    ASSERT_EQ(gs().maxX, kWidth - 1);
  }
  // Every pixel a colour of its own pattern; withCursor = false keeps colour 15 off the screen.
  void paint(bool withCursor) {
    for (int y = 0; y < kHeight; ++y)
      for (int x = 0; x < kWidth; ++x) {
        uint8_t c = static_cast<uint8_t>(x * 7 + y * 3);
        if (!withCursor && c == kCursor) c = 16;
        machine().video().writePixel(0, static_cast<uint16_t>(x), static_cast<uint16_t>(y), c);
      }
  }
  std::vector<uint8_t> screen() {
    std::vector<uint8_t> pixels;
    pixels.reserve(kWidth * kHeight);
    for (int y = 0; y < kHeight; ++y)
      for (int x = 0; x < kWidth; ++x)
        pixels.push_back(
            machine().video().readPixel(0, static_cast<uint16_t>(x), static_cast<uint16_t>(y)));
    return pixels;
  }
  // The pixels that differ from before, each of them showing the cursor colour.
  PointSet changed(const std::vector<uint8_t>& before) {
    PointSet s;
    const std::vector<uint8_t> now = screen();
    for (int i = 0; i < kWidth * kHeight; ++i)
      if (now[i] != before[i]) {
        EXPECT_EQ(now[i], kCursor);
        s.insert({i % kWidth, i / kWidth});
      }
    return s;
  }
  // Plays the script; with record, the set of changed pixels is taken at every event query.
  void play(const std::string& script, const std::vector<uint8_t>* before = nullptr) {
    std::function<void()> observe;
    if (before) observe = [this, before] { seen_.push_back(changed(*before)); };
    machine().mouse().setEventSource(std::make_unique<ObservedScript>(script, observe));
  }
  bool wasSeen(const PointSet& s) const {
    return std::find(seen_.begin(), seen_.end(), s) != seen_.end();
  }
  pc::MouseDriver& driver() { return machine().mouse(); }
  // The int 33h calls with this AX, in order.
  std::vector<pc::InterruptRecord> driverCalls(uint16_t ax) const {
    std::vector<pc::InterruptRecord> calls;
    for (const pc::InterruptRecord& r :
         const_cast<MousePickTest*>(this)->machine().trace().records())
      if (r.number == 0x33 && r.in.AX == ax) calls.push_back(r);
    return calls;
  }

  std::vector<PointSet> seen_;
};

// The same tests through both pixel ways.
class BothWays : public MousePickTest, public testing::WithParamInterface<bool> {};
INSTANTIATE_TEST_SUITE_P(PixelWay, BothWays, testing::Values(false, true),
                         [](const auto& info) { return info.param ? "Bios" : "Direct"; });

TEST_F(MousePickTest, FirstPickStartsAtTheRangeCentreAndTheNextWhereItEnded) {
  pc::Environment env;
  env.set("VORPEX_MOUSE", "three-button");
  restart(env);
  vorpex::SetScreenMode(18, 15, 0, 0);  // 1024 x 768
  ASSERT_EQ(gs().mouseRangeX2, 1023);
  ASSERT_EQ(gs().mouseRangeY2, 767);
  ASSERT_EQ(gs().mouseScaleX, 1);
  ASSERT_EQ(gs().mouseScaleY, 1);
  machine().trace().enable(true);
  play("wait 5\nmove-to 600 400\nwait 5\npress left\n");
  float x, y, button;
  vorpex::MousePickPoint(x, y, button);
  EXPECT_EQ(driverCalls(0x0004).at(0).in.CX, 511);
  EXPECT_EQ(driverCalls(0x0004).at(0).in.DX, 383);
  EXPECT_EQ(x, 600);
  EXPECT_EQ(y, 400);
  EXPECT_EQ(gs().mouseLastX, 600);
  EXPECT_EQ(gs().mouseLastY, 400);

  vorpex::MouseSetRange(0, 0, 100, 100);  // the range no longer holds the last position...
  vorpex::MouseSetRange(0, 0, 1023, 767);
  machine().trace().clear();
  play("press right\n");
  vorpex::MousePickPoint(x, y, button);
  EXPECT_EQ(driverCalls(0x0004).at(0).in.CX, 600);  // ...but the pick starts there
  EXPECT_EQ(driverCalls(0x0004).at(0).in.DX, 400);
  EXPECT_EQ(button, 1);
}

TEST_F(MousePickTest, StartWithAScaleOfTwoIsAQuarterAcrossTheRange) {
  std::ofstream(workDirectory() / "even.profile") << "graphics 2 1 639 479\n";
  pc::Environment env;
  env.set("VORPEX_MOUSE", "even.profile");
  restart(env);
  vorpex::SetScreenMode(14, 15, 0, 0);
  gs().maxX = 319;  // a screen 320 pixels wide over the driver's 640 units
  vorpex::MouseSetPage(0);
  ASSERT_EQ(gs().mouseScaleX, 2);
  ASSERT_EQ(gs().mouseRangeX2, 318);
  machine().trace().enable(true);
  play("press left\n");
  float x, y, button;
  vorpex::MousePickPoint(x, y, button);
  EXPECT_EQ(driverCalls(0x0004).at(0).in.CX, 158);
  EXPECT_EQ(x, 79);
  EXPECT_EQ(y, 239);
}

TEST_P(BothWays, APressWaitingOnEntryReturnsAtOnceWithTheScreenUnchanged) {
  startScreen(GetParam());
  paint(true);
  const std::vector<uint8_t> before = screen();
  driver().moveTo(200, 100);
  driver().press(0);
  driver().moveTo(300, 150);
  machine().trace().enable(true);
  float x, y, button;
  vorpex::MousePickPoint(x, y, button);
  EXPECT_EQ(x, 200);
  EXPECT_EQ(y, 100);
  EXPECT_EQ(button, 0);
  EXPECT_EQ(screen(), before);
  for (const pc::InterruptRecord& r : machine().trace().records())
    EXPECT_FALSE(r.number == 0x10 && pc::High(r.in.AX) == 0x0C && pc::Low(r.in.AX) == kCursor);
}

TEST_P(BothWays, CrossHairFollowsThePointerIntoTheEdgesAndLeavesNoTrace) {
  startScreen(GetParam());
  paint(false);
  const std::vector<uint8_t> before = screen();
  play(
      "wait 8\nmove-to 100 100\nwait 8\nmove-to 0 240\nwait 8\nmove-to 639 479\nwait 8\n"
      "move-to 3 2\nwait 8\npress left\n",
      &before);
  float x, y, button;
  vorpex::MousePickPoint(x, y, button);
  // The start is the middle of the range 0...639 x 0...479, rounded down.
  for (const Point& at :
       {Point{319, 239}, Point{100, 100}, Point{0, 240}, Point{639, 479}, Point{3, 2}})
    EXPECT_TRUE(wasSeen(CrossAt(at.first, at.second, kWidth, kHeight)))
        << "no cross-hair at " << at.first << ", " << at.second;
  EXPECT_EQ(x, 3);
  EXPECT_EQ(y, 2);
  EXPECT_EQ(screen(), before);
}

TEST_P(BothWays, RestorePutsBackPixelsOfTheCursorColourToo) {
  startScreen(GetParam());
  paint(true);
  const std::vector<uint8_t> before = screen();
  play("move 40 0\nmove 0 40\nmove -200 -200\nwait 4\npress right\n");
  float x, y, button;
  vorpex::MousePickPoint(x, y, button);
  EXPECT_EQ(screen(), before);
}

// The BIOS write keeps AH = 0Ch: a colour above 255 draws its low byte, as a direct write does.
TEST_P(BothWays, ACursorColourAbove255DrawsItsLowByte) {
  startScreen(GetParam());
  paint(false);
  gs().mouseCursorColor = 0x100 + kCursor;
  const std::vector<uint8_t> before = screen();
  play("wait 8\npress left\n", &before);
  float x, y, button;
  vorpex::MousePickPoint(x, y, button);
  EXPECT_TRUE(wasSeen(CrossAt(319, 239, kWidth, kHeight)));
  EXPECT_EQ(screen(), before);
}

TEST_F(MousePickTest, ButtonsArePolledByTheButtonCountTheLastPolledWinning) {
  struct Case {
    float buttons;             // mouseButtons
    std::vector<int> waiting;  // pressed before the call
    const char* script;
    float button;  // expected
  };
  const std::vector<Case> cases = {
      {2, {}, "move-to 50 60\npress right\n", 1},
      {2, {2}, "wait 10\npress left\n", 0},   // the middle button is not polled
      {3, {0, 2}, "", 2},                     // third over first
      {3, {0, 1}, "", 1},                     // second over first
      {-1, {1}, "wait 10\npress left\n", 0},  // FFFFh buttons: the first only
      {1, {1, 2}, "wait 10\npress left\n", 0},
  };
  for (const Case& c : cases) {
    startScreen(false);
    gs().mouseButtons = c.buttons;
    for (int b : c.waiting) driver().press(b);
    play(c.script);
    float x, y, button;
    vorpex::MousePickPoint(x, y, button);
    EXPECT_EQ(button, c.button) << c.buttons << " " << c.script;
    if (c.button == 1 && c.waiting.empty()) {
      EXPECT_EQ(x, 50);
      EXPECT_EQ(y, 60);
    }
  }
}

TEST_F(MousePickTest, WaitReleaseConfinesTheButtonAndReturnsThatRelease) {
  struct Case {
    float button;
    int awaited;  // driver button
  };
  for (const Case& c : {Case{5, 2}, Case{-3, 0}, Case{1.4f, 1}, Case{1.6f, 2}}) {
    startScreen(false);
    for (int b = 0; b < 3; ++b) driver().press(b);
    std::string script;
    for (int b = 0; b < 3; ++b)
      if (b != c.awaited)
        script += "move-to " + std::to_string(10 * b + 10) + " 7\nrelease " +
                  std::to_string(b + 1) + "\nwait 8\n";
    script += "move-to 123 45\nrelease " + std::to_string(c.awaited + 1) + "\nmove-to 200 50\n";
    play(script);
    machine().trace().enable(true);
    float x = -1, y = -1;
    vorpex::MouseWaitRelease(x, y, c.button);
    EXPECT_EQ(x, 123) << c.button;
    EXPECT_EQ(y, 45) << c.button;
    for (const pc::InterruptRecord& r : driverCalls(0x0006)) EXPECT_EQ(r.in.BX, c.awaited);
  }
}

TEST_F(MousePickTest, WaitingWithNoMouseInputStopsTheProgram) {
  startScreen(false);
  float x, y, button;
  EXPECT_THROW(vorpex::MousePickPoint(x, y, button), pc::ProgramStop);
}

// Without a driver no press or release can come: each wait stops at its first question to the
// driver, with one sentence and status 1, whatever mouseButtons says.
TEST_F(MousePickTest, WaitingWithoutADriverStopsTheProgram) {
  const std::function<void()> waits[] = {
      [] {
        float x, y, button;
        vorpex::MousePickPoint(x, y, button);
      },
      [] {
        float x, y;
        vorpex::MouseWaitRelease(x, y, 0);
      },
      [] {
        float x1, y1, x2, y2, button;
        vorpex::MousePickBox(x1, y1, x2, y2, button);
      },
  };
  for (float buttons : {0.0f, 2.0f, 3.0f}) {
    for (size_t i = 0; i < std::size(waits); ++i) {
      startScreen(false, "none");
      gs().mouseButtons = buttons;
      try {
        waits[i]();
        ADD_FAILURE() << "wait " << i << " returned";
      } catch (const pc::ProgramStop& stop) {
        EXPECT_EQ(stop.exitStatus(), 1);
        EXPECT_STREQ(stop.what(), pc::MouseDriver::kNoDriverStop);
      }
    }
  }
}

// Before any calibration the scales are 0; a pick then reads driver units as pixels.
TEST_F(MousePickTest, PickBeforeAnyCalibrationGivesTheDriverPosition) {
  pc::Environment env;
  env.set("VORPEX_MOUSE", "three-button");
  restart(env);
  ASSERT_EQ(gs().mouseScaleX, 0);
  play("move-to 40 32\npress left\n");  // text mode 3: both axes on a grid of 8
  float x = -1, y = -1, button = -1;
  vorpex::MousePickPoint(x, y, button);
  EXPECT_EQ(x, 40);
  EXPECT_EQ(y, 32);
  EXPECT_EQ(button, 0);
}

TEST_P(BothWays, BoxWithoutMovementIsOnePixel) {
  startScreen(GetParam());
  paint(true);
  const std::vector<uint8_t> before = screen();
  play("move-to 300 200\nwait 4\npress left\nwait 12\nrelease left\n", &before);
  float x1, y1, x2, y2, button;
  vorpex::MousePickBox(x1, y1, x2, y2, button);
  EXPECT_EQ(x1, 300);
  EXPECT_EQ(y1, 200);
  EXPECT_EQ(x2, x1);
  EXPECT_EQ(y2, y1);
  EXPECT_EQ(button, 0);
  EXPECT_TRUE(wasSeen(PointSet{{300, 200}}));
  EXPECT_EQ(screen(), before);
}

TEST_P(BothWays, DraggingUpAndLeftGivesTheCornersUnordered) {
  startScreen(GetParam());
  paint(false);
  const std::vector<uint8_t> before = screen();
  play(
      "move-to 300 200\nwait 4\npress right\nwait 8\nmove -20 -30\nmove -30 -40\nwait 8\n"
      "release right\n",
      &before);
  float x1, y1, x2, y2, button;
  vorpex::MousePickBox(x1, y1, x2, y2, button);
  EXPECT_EQ(button, 1);
  EXPECT_EQ(x1, 300);
  EXPECT_EQ(y1, 200);
  EXPECT_EQ(x2, 250);
  EXPECT_EQ(y2, 165);  // 70 mickeys up at 16 per 8 units
  EXPECT_TRUE(wasSeen(RectangleOutline(300, 200, 250, 165)));
  EXPECT_EQ(screen(), before);
}

TEST_F(MousePickTest, OutlineIsWalkedInItsSlotOrder) {
  startScreen(true);
  paint(true);
  const int ax = 100, ay = 50;
  play("move-to 100 50\nwait 4\npress left\nmove-to 103 52\nwait 4\nrelease left\n");
  machine().trace().enable(true);
  float x1, y1, x2, y2, button;
  vorpex::MousePickBox(x1, y1, x2, y2, button);
  ASSERT_EQ(x2, ax + 3);
  ASSERT_EQ(y2, ay + 2);

  // The sides: anchor column down, corner row right, corner column up, anchor row left.
  const std::vector<Point> walk = {
      {ax, ay},         {ax, ay + 1},     {ax, ay + 2}, {ax + 1, ay + 2}, {ax + 2, ay + 2},
      {ax + 3, ay + 2}, {ax + 3, ay + 1}, {ax + 3, ay}, {ax + 2, ay},     {ax + 1, ay}};
  std::vector<std::string> expected;
  auto pixel = [](char op, Point p, int colour) {
    return std::string(1, op) + " " + std::to_string(p.first) + "," + std::to_string(p.second) +
           " " + std::to_string(colour);
  };
  auto old = [&](Point p) { return static_cast<uint8_t>(p.first * 7 + p.second * 3); };
  for (const Point& p : walk) {
    expected.push_back(pixel('r', p, old(p)));
    expected.push_back(pixel('w', p, kCursor));
  }
  for (const Point& p : walk) expected.push_back(pixel('w', p, old(p)));

  // Pixel calls after the box's own first release query (the point pick is over by then).
  const auto& records = machine().trace().records();
  auto at = std::find_if(records.begin(), records.end(), [](const pc::InterruptRecord& r) {
    return r.number == 0x33 && r.in.AX == 0x0006;
  });
  std::vector<std::string> actual;
  for (; at != records.end(); ++at) {
    if (at->number != 0x10) continue;
    const Point p{at->in.CX, at->in.DX};
    if (pc::High(at->in.AX) == 0x0D) actual.push_back(pixel('r', p, pc::Low(at->out.AX)));
    if (pc::High(at->in.AX) == 0x0C) actual.push_back(pixel('w', p, pc::Low(at->in.AX)));
  }
  EXPECT_EQ(actual, expected);
}

TEST_P(BothWays, LongDragLeavesAScreenWithoutTheCursorColourAsItWas) {
  startScreen(GetParam());
  paint(false);
  const std::vector<uint8_t> before = screen();
  // A walk round the anchor that never comes back to its row or column.
  std::string script = "move-to 320 240\nwait 4\npress left\nwait 8\nmove 9 18\n";
  const Point steps[] = {{13, 0}, {0, 21}, {-7, 0}, {0, -5}, {11, 3}, {4, 9}};
  for (int i = 0; i < 40; ++i) {
    const Point s = steps[i % 6];
    script += "move " + std::to_string(s.first) + " " + std::to_string(s.second) + "\n";
    if (i % 7 == 0) script += "wait 9\n";  // rest: the outline stays on the screen a while
  }
  script += "wait 6\nrelease left\n";
  play(script, &before);
  float x1, y1, x2, y2, button;
  vorpex::MousePickBox(x1, y1, x2, y2, button);
  EXPECT_EQ(screen(), before);
  EXPECT_TRUE(wasSeen(RectangleOutline(320, 240, static_cast<int>(x2), static_cast<int>(y2))));
}

// The colours under the band are those the pixels had before each draw, also where the outline
// runs over itself (the corner on the anchor's column or row) or over the cursor colour.
TEST_P(BothWays, DragAlongTheAnchorLinesOverTheCursorColourLeavesTheScreenAsItWas) {
  startScreen(GetParam());
  paint(true);
  for (int x = 280; x < 360; ++x)  // a band of the cursor colour across the drag
    machine().video().writePixel(0, static_cast<uint16_t>(x), 230, kCursor);
  const std::vector<uint8_t> before = screen();
  play(
      "move-to 320 240\nwait 4\npress left\nmove-to 320 220\nwait 6\nmove-to 300 240\n"
      "move-to 340 240\nmove-to 350 200\nwait 6\nmove-to 320 260\nmove-to 320 210\nwait 6\n"
      "release left\n");
  float x1, y1, x2, y2, button;
  vorpex::MousePickBox(x1, y1, x2, y2, button);
  EXPECT_EQ(x2, 320);
  EXPECT_EQ(y2, 210);
  EXPECT_EQ(screen(), before);
}

}  // namespace
