// The library's door to the platform: software interrupts with graphicsState's register records.
#pragma once

#include "graphics/display/graphics_state.h"
#include "platform/platform.h"

namespace vorpex {

using pc::CallInterrupt;

// CallInterrupt(n, graphicsState.inRegs, graphicsState.outRegs).
inline void Interrupt(int16_t n) {
  CallInterrupt(n, graphicsState.inRegs, graphicsState.outRegs);
}

}  // namespace vorpex
