// Mouse set-up: the driver reset, calibration against the driver's grid, and the range.
#include "graphics/mouse/mouse_setup.h"
#include "graphics/display/screen_mode.h"
#include "machine/mouse/mouse_driver.h"
#include "tests/display/display_fixture.h"
#include "tests/frontend/recording_front_end.h"

namespace display_test {
namespace {

class MouseSetupTest : public DisplayTest {
 protected:
  // A graphics mode with the mouse profile given; MouseReset has run.
  void enter(float mode, const std::string& mouse) {
    start("a", mouse);
    vorpex::SetScreenMode(mode, 15, 0, 0);
    traceOn();
  }
};

TEST_F(MouseSetupTest, CalibrationMeasuresTheGridSpacingAndTheReachableMaximum) {
  struct Case {
    std::string mouse;  // graphics grid and limits of the driver
    float mode;
    float maxX;  // screen extent used for the maximum; 0 keeps the mode's
    float scaleX, mouseMaxX;
  };
  const Case cases[] = {
      {"graphics 1 1 639 479\n", 18, 0, 1, 1023},   // 639 / 639; maxX of 1024 pixels
      {"graphics 8 8 639 479\n", 14, 0, 8, 632},    // 632 / 79; 639 brought down to 632
      {"graphics 2 2 638 398\n", 14, 319, 2, 318},  // floor(159.5 + 0.001) * 2
  };
  for (const Case& c : cases) {
    enter(c.mode, c.mouse);
    if (c.maxX != 0) gs().maxX = c.maxX;
    vorpex::MouseCalibrate();
    EXPECT_EQ(gs().mouseScaleX, c.scaleX) << c.mouse;
    EXPECT_EQ(gs().mouseMaxX, c.mouseMaxX) << c.mouse;
    EXPECT_EQ(calls(0x33, 0x0004).size(), 8001u + 5001u);
    EXPECT_EQ(calls(0x33, 0x0003).size(), 8001u + 5001u);
  }
}

// Where no call is seen the driver answers each probe at once: the scales, both register
// records and the driver's pointer end as where every call is traced or a front end looks.
TEST_F(MouseSetupTest, CalibrationEndsTheSameWhetherItsCallsAreSeenOrNot) {
  struct End {
    float scaleX, scaleY, maxX, maxY;
    pc::RegisterSet in, out;
    pc::MouseDriver::PointerState pointer;
    bool operator==(const End& o) const {
      return scaleX == o.scaleX && scaleY == o.scaleY && maxX == o.maxX && maxY == o.maxY &&
             in == o.in && out == o.out && pointer.buttons == o.pointer.buttons &&
             pointer.x == o.pointer.x && pointer.y == o.pointer.y;
    }
  };
  enum class Way { kUnseen, kTraced, kWatched };
  const std::string mice[] = {"graphics 1 1 639 479\n", "graphics 8 8 639 479\n",
                              "graphics 3 5 1000 300\n", "graphics 16 2 9000 6000\n", "none"};
  for (const std::string& mouse : mice) {
    std::vector<End> ends;
    for (Way way : {Way::kUnseen, Way::kTraced, Way::kWatched}) {
      start("a", mouse);
      vorpex::SetScreenMode(18, 15, 0, 0);
      vorpex::MouseSetRange(10, 20, 300, 200);  // limits the probes run into
      machine().mouse().press(0);
      gs().inRegs.BX = 0x1234;  // registers the calls carry through
      gs().inRegs.SI = 0x5678;
      testing_support::RecordingFrontEnd frontEnd(machine(), false);
      if (way == Way::kTraced) traceOn();
      if (way == Way::kWatched) machine().attachFrontEnd(&frontEnd);
      vorpex::MouseCalibrate();
      machine().attachFrontEnd(nullptr);
      if (way == Way::kTraced) {
        EXPECT_EQ(calls(0x33, 0x0004).size(), 8001u + 5001u) << mouse;
        EXPECT_EQ(calls(0x33, 0x0003).size(), 8001u + 5001u) << mouse;
      }
      if (way == Way::kWatched) {
        EXPECT_GE(frontEnd.moments.size(), 2u * (8001 + 5001)) << mouse;
      }
      ends.push_back({gs().mouseScaleX, gs().mouseScaleY, gs().mouseMaxX, gs().mouseMaxY,
                      gs().inRegs, gs().outRegs, machine().mouse().pointerState()});
    }
    EXPECT_TRUE(ends[0] == ends[1]) << mouse;
    EXPECT_TRUE(ends[0] == ends[2]) << mouse;
  }
}

TEST_F(MouseSetupTest, AnAxisWithFewerThanTwoExactProbesKeepsItsScale) {
  enter(14, "graphics 1 1 0 0\n");  // after a reset the pointer cannot leave (0, 0)
  EXPECT_EQ(gs().mouseScaleX, 1);   // never measured: 1, so that conversions stay defined
  EXPECT_EQ(gs().mouseMaxX, 639);
  gs().mouseScaleX = 4;
  gs().mouseScaleY = 2;
  vorpex::MouseReset();
  vorpex::MouseCalibrate();
  EXPECT_EQ(gs().mouseScaleX, 4);
  EXPECT_EQ(gs().mouseScaleY, 2);
  EXPECT_EQ(gs().mouseMaxX, 636);  // floor(639 / 4 + 0.001) * 4
}

TEST_F(MouseSetupTest, TheRangeIsClippedAndHandedToTheDriverInDriverUnits) {
  struct Case {
    float x1, y1, x2, y2;
    float left, right, top, bottom;  // range fields afterwards
  };
  const Case cases[] = {
      {100, 50, 300, 200, 100, 300, 50, 200},
      {-5, 10, 5000, 10, 0, 1023, 0, 767},    // empty vertical range: the full height
      {2000, 0, 3000, 100, 0, 1023, 0, 100},  // left beyond the maximum: the full width
      {300, 400, 100, 200, 0, 1023, 0, 767},  // inverted: full
  };
  enter(18, "graphics 1 1 639 479\n");
  for (const Case& c : cases) {
    machine().trace().clear();
    vorpex::MouseSetRange(c.x1, c.y1, c.x2, c.y2);
    EXPECT_EQ(gs().mouseRangeX1, c.left);
    EXPECT_EQ(gs().mouseRangeX2, c.right);
    EXPECT_EQ(gs().mouseRangeY1, c.top);
    EXPECT_EQ(gs().mouseRangeY2, c.bottom);
    const auto across = calls(0x33, 0x0007);
    const auto down = calls(0x33, 0x0008);
    ASSERT_EQ(across.size(), 1u);
    ASSERT_EQ(down.size(), 1u);
    EXPECT_EQ(across[0].in.CX, c.left);
    EXPECT_EQ(across[0].in.DX, c.right);
    EXPECT_EQ(down[0].in.CX, c.top);
    EXPECT_EQ(down[0].in.DX, c.bottom);
  }
}

TEST_F(MouseSetupTest, DriverUnitsAreTheRangeTimesTheScaleRounded) {
  enter(14, "graphics 8 8 639 479\n");
  vorpex::MouseSetRange(10, 20, 100, 200);
  const auto across = calls(0x33, 0x0007);
  ASSERT_EQ(across.size(), 1u);
  EXPECT_EQ(across[0].in.CX, 80);
  EXPECT_EQ(across[0].in.DX, 800);
}

TEST_F(MouseSetupTest, ResetReportsTheDriverAndItsButtons) {
  start("a", "ffff-buttons");
  EXPECT_EQ(vorpex::MouseReset(), -1);
  EXPECT_EQ(gs().mouseButtons, -1);
  EXPECT_EQ(gs().mouseCursorColor, 15);
  EXPECT_EQ(gs().mouseLastX, -1);
  EXPECT_EQ(gs().mouseLastY, -1);

  start("a", "none");
  EXPECT_EQ(vorpex::MouseReset(), 0);
  EXPECT_EQ(gs().mouseCursorColor, 15);  // stored whether or not a driver answered
}

TEST_F(MouseSetupTest, SetPageHandsThePageOnAndAllowsTheWholeScreen) {
  enter(14, "graphics 1 1 639 479\n");
  vorpex::MouseSetRange(10, 10, 20, 20);
  vorpex::MouseReset();
  vorpex::MouseSetPage(1);
  const auto pages = calls(0x33, 0x001D);
  ASSERT_EQ(pages.size(), 1u);
  EXPECT_EQ(pages[0].in.BX, 1);
  EXPECT_EQ(gs().mouseRangeX2, 639);
  EXPECT_EQ(gs().mouseRangeY2, 479);
}

}  // namespace
}  // namespace display_test
