// Keeps a terminal in raw key mode sane across signals. Every catchable signal whose default
// action ends the process first puts the saved settings back and then ends the process as the
// signal would, so the exit status stays honest. Ctrl-Z (SIGTSTP) puts them back before the
// stop, and SIGCONT makes the keys raw again when raw mode was on. The handlers make only
// async-signal-safe calls (tcsetattr, sigaction, sigprocmask, raise).
#pragma once

#include <termios.h>

namespace pc::terminal_signals {

// Remembers the settings of stdin to put back and installs the handlers; once per process.
void Watch(const termios& saved);
// Raw mode on with these settings, or off: the saved settings again.
void SetRaw(const termios& raw);
void Restore();

}  // namespace pc::terminal_signals
