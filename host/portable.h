// The few host services that differ between the native build and the web build (a WebAssembly
// module in a browser or under node), in one place, so the rest of the code is the same in both
// (reals to and from text are in platform/core/number_text.h):
//
// - Terminals: there the input is never a terminal (isatty answers yes even for a pipe), and
//   poll() on stdin is not available.
// - Sleeping: there a sleep must hand control back to the browser, or no key ever arrives.
// - Child processes: there are none.
#pragma once

#include <spawn.h>

#include <chrono>

namespace pc::portable {

// True when fd is a terminal the program can switch to raw keys.
bool IsTerminal(int fd);
// True when a byte (or the end) can be read from fd without waiting.
bool InputReady(int fd);
// Waits this long, letting the host's events run meanwhile.
void Sleep(std::chrono::milliseconds duration);
// posix_spawnp with the process's environment; an error number (ENOSYS where the build can
// start no processes).
int StartProcess(int& pid, const char* file, const posix_spawn_file_actions_t& actions,
                 char* const argv[]);

}  // namespace pc::portable
