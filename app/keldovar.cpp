/*
 * Takes the program from dialogue to sign and turns the outcome, or a stop, into an exit status.
 */
#include "app/keldovar.h"

#include <string>

#include "app/dialogue.h"
#include "app/file_layer.h"
#include "app/sign_run.h"
#include "graphics/display/graphics_state.h"
#include "platform/console.h"
#include "platform/core/program_stop.h"
#include "platform/host_services.h"
#include "platform/platform.h"
#include "platform/terminal.h"

namespace keldovar {

int Run(pc::Machine& machine) {
  // Declared outside the try, so the machine is still bound while the handler writes its message.
  pc::MachineBinding binding(machine);
  try {
    BuildDosCallStub();
    vorpex::graphicsState.forceBios = 0;
    pc::ProgramConsole().setTextScreen();
    const std::optional<DialogueAnswers> answers = RunDialogue(pc::ProgramConsole());
    if (!answers) return 0;
    return RunSign(*answers);
  } catch (const pc::ProgramStop& stop) {
    // Only ProgramStop ends here; RunSign's std::invalid_argument for a bad mode choice passes to
    // the caller.
    pc::HostTerminal().writeErr(std::string("keldovar: ") + stop.what() + "\n");
    return stop.exitStatus();
  }
}

}  // namespace keldovar
