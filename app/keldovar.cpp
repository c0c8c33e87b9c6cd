#include "app/keldovar.h"

#include <string>

#include "app/dialogue.h"
#include "app/file_layer.h"
#include "app/sign_run.h"
#include "graphics/display/graphics_state.h"
#include "platform/console/console.h"
#include "platform/core/program_stop.h"
#include "platform/platform.h"

namespace keldovar {

int Run(pc::Machine& machine) {
  pc::MachineBinding binding(machine);
  try {
    BuildDosCallStub();
    vorpex::graphicsState.forceBios = 0;
    machine.console().setTextScreen();
    const std::optional<DialogueAnswers> answers = RunDialogue(machine.console());
    if (!answers) return 0;
    return RunSign(*answers);
  } catch (const pc::ProgramStop& stop) {
    machine.terminal().writeErr(std::string("keldovar: ") + stop.what() + "\n");
    return stop.exitStatus();
  }
}

}  // namespace keldovar
