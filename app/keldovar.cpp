#include "app/keldovar.h"

#include <string>

#include "graphics/display/graphics_state.h"
#include "platform/core/program_stop.h"
#include "platform/platform.h"

namespace keldovar {

int Run(pc::Machine& machine) {
  pc::MachineBinding binding(machine);
  try {
    vorpex::graphicsState.forceBios = 0;
    machine.terminal().writeErr("keldovar: the dialogue is not built yet\n");
    return 2;
  } catch (const pc::ProgramStop& stop) {
    machine.terminal().writeErr(std::string("keldovar: ") + stop.what() + "\n");
    return stop.exitStatus();
  }
}

}  // namespace keldovar
