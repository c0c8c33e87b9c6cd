// Finding the mouse driver, measuring its coordinate grid against screen pixels, and the
// mouse range. All coordinates are absolute screen pixels.
#pragma once

#include <cstdint>

namespace vorpex {

int16_t MouseReset();           // -1 when a driver answered, else 0
void MouseSetPage(float page);  // page to the driver, calibrate, full range
void MouseCalibrate();          // driver units per pixel and reachable maxima
void MouseSetRange(float x1, float y1, float x2, float y2);  // confine the pointer (pixels)

}  // namespace vorpex
