// The palette indexes of the visible page of a graphics mode.
#pragma once

#include <cstdint>
#include <vector>

#include "machine/machine.h"

namespace vorpex_tool {

struct VisiblePixels {
  uint32_t width = 0;
  uint32_t height = 0;
  std::vector<uint8_t> indexes;  // one per pixel, rows top to bottom
};

// The shown page; throws ScriptError in a text mode.
VisiblePixels ReadVisiblePixels(pc::Machine& machine);

}  // namespace vorpex_tool
