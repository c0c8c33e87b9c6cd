#include "graphics/display/reset.h"

#include "graphics/display/graphics_state.h"
#include "platform/machine.h"

namespace vorpex {

void ResetMachineAndState(pc::Machine& machine) {
  machine.reset();
  graphicsState = GraphicsState{};
}

}  // namespace vorpex
