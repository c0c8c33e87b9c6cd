#include "frontend/front_end_choice.h"

#include "frontend/terminal_preview.h"
#include "machine/machine.h"
#ifdef VORPEX_HAVE_WINDOW
#include "frontend/window_front_end.h"
#endif

namespace pc {

namespace {

// A window setting of no known value: refused even where auto would do without the window.
class SettingError : public FrontEndError {
 public:
  using FrontEndError::FrontEndError;
};

std::unique_ptr<FrontEnd> Window([[maybe_unused]] Machine& machine,
                                 [[maybe_unused]] const std::string& programName) {
#ifdef VORPEX_HAVE_WINDOW
  try {
    return std::make_unique<WindowFrontEnd>(machine, programName);
  } catch (const WindowSettingError& e) {
    throw SettingError(e.what());
  } catch (const WindowError& e) {
    throw FrontEndError(e.what());
  }
#else
  throw FrontEndError("this build has no window: it was configured without SDL2 (libsdl2-dev)");
#endif
}

// The preview, told what the terminal can show.
std::unique_ptr<FrontEnd> Preview(Machine& machine) {
  return std::make_unique<TerminalPreview>(machine, ProbeTerminal(TerminalPreview::kProbeTime));
}

// True when the emulated machine's environment sets the variable to something.
bool NamedInMachineEnvironment(Machine& machine, const char* variable) {
  return !machine.environment().get(variable).value_or("").empty();
}

// A window for an interactive run where a display server is named and the window opens, else
// the terminal preview on a terminal, else nothing.
std::unique_ptr<FrontEnd> Automatic(Machine& machine, const std::string& programName) {
  if (machine.terminal().inputIsTerminal() &&
      (NamedInMachineEnvironment(machine, "DISPLAY") ||
       NamedInMachineEnvironment(machine, "WAYLAND_DISPLAY"))) {
    try {
      return Window(machine, programName);
    } catch (const SettingError&) {
      throw;
    } catch (const FrontEndError&) {
      // No window here after all: the terminal or nothing, as without a display.
    }
  }
  if (machine.terminal().outputIsTerminal()) return Preview(machine);
  return nullptr;
}

}  // namespace

std::unique_ptr<FrontEnd> ChooseFrontEnd(Machine& machine, const std::string& programName) {
  const std::string choice = machine.environment().get(kDisplayVariable).value_or("");
  if (choice.empty() || choice == "auto") return Automatic(machine, programName);
  if (choice == "none") return nullptr;
  if (choice == "terminal") return Preview(machine);
  if (choice == "window") return Window(machine, programName);
  throw FrontEndError(std::string(kDisplayVariable) + " must be auto, window, terminal or none, " +
                      "not \"" + choice + "\"");
}

}  // namespace pc
