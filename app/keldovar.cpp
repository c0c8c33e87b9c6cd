#include "app/keldovar.h"

#include <string>

#include "app/dialogue.h"
#include "graphics/display/graphics_state.h"
#include "platform/console/console.h"
#include "platform/core/program_stop.h"
#include "platform/platform.h"

namespace keldovar {

int Run(pc::Machine& machine) {
  pc::MachineBinding binding(machine);
  try {
    vorpex::graphicsState.forceBios = 0;
    machine.console().setTextScreen();
    const std::optional<DialogueAnswers> answers = RunDialogue(machine.console());
    if (!answers) return 0;
    // The hand-over to the sign run, which is not built yet.
    machine.terminal().writeErr("keldovar: the graphics run is not built yet\n");
    return 2;
  } catch (const pc::ProgramStop& stop) {
    machine.terminal().writeErr(std::string("keldovar: ") + stop.what() + "\n");
    return stop.exitStatus();
  }
}

}  // namespace keldovar
