// Where a pixel of the screen is in the mouse driver's coordinates, for front ends that know
// which pixel the host pointer is over (the page's canvas).
#pragma once

#include <cstdint>

namespace pc {

class Machine;

struct DriverPosition {
  int32_t x = 0, y = 0;
};

// The left-top corner of pixel (x, y) of a screen of width x height pixels, in the driver units
// that the screen spans for the current mode: the mouse's default range for it (0 ... its
// maximum), widened to take in the limits the program set, so every limit can be reached.
// Pixels outside the screen are held at its edges.
DriverPosition DriverPositionOfPixel(Machine& machine, int32_t x, int32_t y, int32_t width,
                                     int32_t height);

}  // namespace pc
