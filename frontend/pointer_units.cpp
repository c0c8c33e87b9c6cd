/*
 * Scales a canvas pixel to mouse driver units, one axis at a time, over the span that the current
 * mode and the program's own limits cover together.
 */
#include "frontend/pointer_units.h"

#include <algorithm>

#include "machine/machine.h"
#include "machine/mouse/mouse_driver.h"
#include "machine/video/video_adapter.h"

namespace pc {

namespace {

int32_t Units(int32_t pixel, int32_t pixels, int32_t modeMax, const MouseAxis& axis) {
  // Keeps a screen of no size from dividing by zero below.
  if (pixels <= 0) return 0;
  const int64_t first = std::min<int32_t>(0, axis.minimum());
  const int64_t last = std::max<int32_t>(modeMax, axis.maximum());
  const int64_t held = std::clamp<int32_t>(pixel, 0, pixels - 1);
  // With 320 pixels over 0 to 639, pixel 100 gives 100 * 640 / 320 = 200.
  return static_cast<int32_t>(first + held * (last - first + 1) / pixels);
}

}  // namespace

DriverPosition DriverPositionOfPixel(Machine& machine, int32_t x, int32_t y, int32_t width,
                                     int32_t height) {
  const VideoMode& mode = machine.video().mode();
  MouseDriver& mouse = machine.mouse();
  const MouseModeSettings& range = mouse.profile().settingsFor(mode.number, mode.isText());
  return {Units(x, width, range.maxX, mouse.horizontal()),
          Units(y, height, range.maxY, mouse.vertical())};
}

}  // namespace pc
