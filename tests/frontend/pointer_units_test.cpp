// A pixel under the page's pointer becomes the driver position of its left-top corner, in the
// range the mouse gives the mode, widened by the limits the program set.
#include <gtest/gtest.h>

#include "frontend/pointer_units.h"
#include "machine/mouse/mouse_driver.h"
#include "machine/video/video_adapter.h"
#include "tests/support/test_terminal.h"

namespace {

using testing_support::TestMachine;

TEST(PointerUnitsTest, PixelsBecomeDriverUnitsOfTheMode) {
  struct Case {
    const char* what;
    uint16_t mode;
    int32_t x, y, width, height;
    int16_t limitX, limitY;  // the limits' maxima (0: as after the reset)
    int32_t driverX, driverY;
  };
  const Case cases[] = {
      {"mode 12h, one unit a pixel", 0x12, 320, 240, 640, 480, 0, 0, 320, 240},
      {"the last pixel", 0x12, 639, 479, 640, 480, 0, 0, 639, 479},
      {"outside: held at the edges", 0x12, -5, 900, 640, 480, 0, 0, 0, 479},
      {"mode 13h, two units a pixel across", 0x13, 160, 100, 320, 200, 0, 0, 320, 100},
      {"text mode: 0 ... 199 down 400 rows", 0x03, 323, 192, 640, 400, 0, 0, 323, 96},
      {"limits wider than the mode's range", 0x12, 320, 240, 640, 480, 1279, 959, 640, 480},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TestMachine t;
    ASSERT_TRUE(t.machine.video().setMode(c.mode, true));
    pc::MouseDriver& mouse = t.machine.mouse();
    mouse.resetDriver();
    if (c.limitX) mouse.setHorizontalLimits(0, c.limitX);
    if (c.limitY) mouse.setVerticalLimits(0, c.limitY);
    const pc::DriverPosition p = pc::DriverPositionOfPixel(t.machine, c.x, c.y, c.width, c.height);
    EXPECT_EQ(p.x, c.driverX);
    EXPECT_EQ(p.y, c.driverY);
  }
}

}  // namespace
