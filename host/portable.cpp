/*
 * Defines the host services twice, and __EMSCRIPTEN__ picks the set that is built: fixed answers
 * and emscripten_sleep for the web, POSIX calls and the standard thread sleep elsewhere.
 */
#include "host/portable.h"

#include <poll.h>
#include <unistd.h>

#include <cerrno>
#include <thread>

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

extern char** environ;

namespace pc::portable {

#ifdef __EMSCRIPTEN__

bool IsTerminal(int) {
  return false;
}

// Reads there are synchronous and return at once with a byte or the end.
bool InputReady(int) {
  return true;
}

void Sleep(std::chrono::milliseconds duration) {
  emscripten_sleep(static_cast<unsigned>(duration.count()));
}

int StartProcess(int&, const char*, const posix_spawn_file_actions_t&, char* const[]) {
  return ENOSYS;
}

#else

bool IsTerminal(int fd) {
  return isatty(fd) == 1;
}

bool InputReady(int fd) {
  struct pollfd p = {fd, POLLIN, 0};
  // The timeout of 0 makes poll return at once; a failed poll gives -1 and reads as not ready.
  return ::poll(&p, 1, 0) > 0;
}

void Sleep(std::chrono::milliseconds duration) {
  std::this_thread::sleep_for(duration);
}

int StartProcess(int& pid, const char* file, const posix_spawn_file_actions_t& actions,
                 char* const argv[]) {
  pid_t child = -1;
  const int error = posix_spawnp(&child, file, &actions, nullptr, argv, environ);
  // Written even when the start failed, so pid means something only if the result is 0.
  pid = child;
  return error;
}

#endif

}  // namespace pc::portable
