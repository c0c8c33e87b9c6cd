/*
 * Fills the caller's buffer with one mode's information through int 10h, overwriting AX, CX, ES
 * and DI in the shared inRegs.
 */
#include "graphics/display/vesa_mode_info.h"

#include "graphics/display/interrupts.h"

namespace vorpex::vesa {

void RequestModeInfo(uint16_t mode, const ScratchBuffer& into) {
  RegisterSet& in = graphicsState.inRegs;
  in.AX = 0x4F01;
  in.CX = mode;
  in.ES = into.segment();
  in.DI = into.offset();
  Interrupt(0x10);
}

}  // namespace vorpex::vesa
