// The few host services that differ between the native build and the web build (a WebAssembly
// module in a browser or under node), in one place, so the rest of the code is the same in both:
//
// - Reals to and from text: the web build's C++ library has std::from_chars and std::to_chars
//   for integers only; these give the same results from the C library where that is so.
// - Terminals: there the input is never a terminal (isatty answers yes even for a pipe), and
//   poll() on stdin is not available.
// - Sleeping: there a sleep must hand control back to the browser, or no key ever arrives.
// - Child processes: there are none.
#pragma once

#include <spawn.h>

#include <charconv>
#include <chrono>
#include <string_view>
#include <system_error>

namespace pc::portable {

// std::from_chars of a real in its general format: the same accepted text, end and errors.
std::from_chars_result ReadReal(const char* first, const char* last, double& value);
std::from_chars_result ReadReal(const char* first, const char* last, float& value);
// std::to_chars of a float in its shortest form, plain (general) or fixed.
std::to_chars_result WriteShortest(char* first, char* last, float value);
std::to_chars_result WriteShortestFixed(char* first, char* last, float value);

// The same through the C library (snprintf, strtod), which every build has; the functions
// above use these where the C++ library lacks its own.
namespace c_library {
std::from_chars_result ReadReal(const char* first, const char* last, double& value);
std::from_chars_result ReadReal(const char* first, const char* last, float& value);
std::to_chars_result WriteShortest(char* first, char* last, float value, std::chars_format format);
}  // namespace c_library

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
