/*
 * Turns the value of one variable in the machine's environment into a front end; null means that
 * none is shown, and a value that is unknown or cannot be served ends in FrontEndError.
 */
#include "platform/frontend/front_end_choice.h"

#include "platform/frontend/terminal_preview.h"
#include "platform/machine.h"
#ifdef VORPEX_HAVE_WINDOW
#include "platform/frontend/window_front_end.h"
#endif

namespace pc {

std::unique_ptr<FrontEnd> ChooseFrontEnd(Machine& machine,
                                         [[maybe_unused]] const std::string& programName) {
  const std::string choice = machine.environment().get(kDisplayVariable).value_or("");
  if (choice.empty() || choice == "none") return nullptr;
  if (choice == "terminal") return std::make_unique<TerminalPreview>(machine);
  if (choice == "window") {
#ifdef VORPEX_HAVE_WINDOW
    try {
      return std::make_unique<WindowFrontEnd>(machine, programName);
    } catch (const WindowError& e) {
      // WindowError exists only in builds with the window, so callers get the same type as for the
      // other failures.
      throw FrontEndError(e.what());
    }
#else
    throw FrontEndError("this build has no window: it was configured without SDL2 (libsdl2-dev)");
#endif
  }
  throw FrontEndError(std::string(kDisplayVariable) + " must be window, terminal or none, not \"" +
                      choice + "\"");
}

}  // namespace pc
