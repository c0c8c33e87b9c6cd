/*
 * Resets the machine, then replaces the state record with a zeroed one.
 */
#include "graphics/display/reset.h"

#include "graphics/display/graphics_state.h"
#include "platform/platform.h"

namespace vorpex {

void ResetMachineAndState(pc::Machine& machine) {
  pc::ResetMachine(machine);
  graphicsState = GraphicsState{};
}

}  // namespace vorpex
