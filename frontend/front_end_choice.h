// The front end that the environment variable VORPEX_DISPLAY chooses: "auto" (the default, also
// when unset or empty), "window", "terminal" (the terminal preview) or "none".
//
// auto: a window when stdin is a terminal (an interactive run), a display server is named
// (DISPLAY or WAYLAND_DISPLAY) and the window opens there; else the terminal preview when stdout
// is a terminal; else none. Piped input never opens a window, so its end stops the run as it
// does headless; tests and CI stay headless.
#pragma once

#include <memory>
#include <stdexcept>
#include <string>

#include "machine/front_end.h"

namespace pc {

class Machine;

inline constexpr const char* kDisplayVariable = "VORPEX_DISPLAY";

// An unknown choice, or a window that this build lacks or that cannot open.
class FrontEndError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// The chosen front end for this machine, or null for none; programName titles the window.
// The caller attaches it (Machine::attachFrontEnd) and keeps it alive as long as the machine.
std::unique_ptr<FrontEnd> ChooseFrontEnd(Machine& machine, const std::string& programName);

}  // namespace pc
