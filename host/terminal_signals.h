// Keeps a terminal in raw key mode sane across signals, and removes the temporary file of a
// save that a signal cuts short. Every catchable signal whose default
// action ends the process first puts the saved settings back and then ends the process as the
// signal would, so the exit status stays honest. Ctrl-Z (SIGTSTP) puts them back before the
// stop, and SIGCONT makes the keys raw again when raw mode was on. The handlers make only
// async-signal-safe calls (tcsetattr, unlink, sigaction, sigprocmask, raise).
#pragma once

#include <termios.h>

namespace pc::terminal_signals {

// Remembers the settings of stdin to put back and installs the handlers; once per process.
void Watch(const termios& saved);
// Raw mode on with these settings, or off: the saved settings again.
void SetRaw(const termios& raw);
void Restore();
// The file (an absolute path) that SIGTERM, SIGINT or SIGHUP removes before the process ends
// by it, whether or not the terminal is watched; nullptr: none any more.
void RemoveOnEnd(const char* path);
// SIGTERM, SIGINT and SIGHUP held back (true) until released (false): a file can be made and
// then named to RemoveOnEnd with no end between, and one that came meanwhile ends the process
// at the release. Not nested.
void HoldEnds(bool hold);

}  // namespace pc::terminal_signals
