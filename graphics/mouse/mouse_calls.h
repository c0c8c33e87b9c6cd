// The picking operations' calls to the mouse driver and their unit conversions.
#pragma once

#include <cmath>
#include <cstdint>
#include <cstdlib>

#include "graphics/display/interrupts.h"
#include "platform/core/convert.h"

namespace vorpex::mouse_calls {

// Raises int 33h with AX = function; the other registers as the caller left them in inRegs.
inline void Driver(uint16_t function) {
  graphicsState.inRegs.AX = function;
  Interrupt(0x33);
}

// Driver units per pixel; a scale never measured (0: no calibration has run since the machine
// started) counts as 1, so that no conversion divides by 0.
inline float Measured(float scale) {
  return scale != 0 ? scale : 1.0f;
}

// Screen pixel of a driver coordinate (a register read as signed): floor(driver / scale + 0.001).
inline float ToScreen(uint16_t driver, float scale) {
  return std::floor(static_cast<float>(static_cast<int16_t>(driver)) / Measured(scale) + 0.001f);
}

// Function 000Bh: the motion since the last call, |x| + |y| mickeys; 0 when the mouse rested.
inline float ReadMotion() {
  Driver(0x000B);
  const RegisterSet& out = graphicsState.outRegs;
  return static_cast<float>(std::abs(static_cast<int16_t>(out.CX)) +
                            std::abs(static_cast<int16_t>(out.DX)));
}

// Function 0005h (presses) or 0006h (releases) for one button: the count since the last such
// call, which the call clears, and the position of the last such event in screen pixels.
struct ButtonEvent {
  int16_t count;
  float x, y;
};
inline ButtonEvent ButtonInfo(uint16_t function, int16_t button) {
  graphicsState.inRegs.BX = pc::LowWord(button);
  Driver(function);
  const GraphicsState& g = graphicsState;
  return {static_cast<int16_t>(g.outRegs.BX), ToScreen(g.outRegs.CX, g.mouseScaleX),
          ToScreen(g.outRegs.DX, g.mouseScaleY)};
}
inline constexpr uint16_t kPressInfo = 0x0005;
inline constexpr uint16_t kReleaseInfo = 0x0006;

}  // namespace vorpex::mouse_calls
