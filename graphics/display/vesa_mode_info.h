// The VESA mode-information block (function 4F01h) as mode setting and discovery read it: the
// field offsets and bits are the published layout that the video BIOS writes too.
#pragma once

#include <cstdint>

#include "graphics/display/scratch_buffer.h"
#include "platform/core/vesa_blocks.h"

namespace vorpex::vesa {

using namespace pc::vesa;

// Asks for the block of this mode (AX = 4F01h, CX = mode, ES:DI = the buffer).
void RequestModeInfo(uint16_t mode, const ScratchBuffer& into);

}  // namespace vorpex::vesa
