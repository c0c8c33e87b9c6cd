/*
 * Reads and writes the process's standard streams and switches a terminal on stdin in and out of
 * raw keys. The saved settings and their two flags are process-wide, so that the destructor, the
 * atexit hook and the signal handler can share RestoreSettings, which acts only while rawActive is
 * set.
 */
#include "platform/host/stdio_terminal.h"

#include <poll.h>
#include <termios.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstdlib>

namespace pc {
namespace {

// The settings to restore; saved once, when raw mode is first entered.
struct termios savedSettings;
volatile sig_atomic_t settingsSaved = 0;
volatile sig_atomic_t rawActive = 0;

void RestoreSettings() {
  if (rawActive) {
    tcsetattr(STDIN_FILENO, TCSANOW, &savedSettings);
    rawActive = 0;
  }
}

void RestoreAndReraise(int signal) {
  RestoreSettings();
  // With the default action back, the raised signal itself decides how the process ends.
  std::signal(signal, SIG_DFL);
  std::raise(signal);
}

void WriteAll(int fd, std::string_view s) {
  while (!s.empty()) {
    // A write may take only part of the text, so the rest goes round again.
    const ssize_t n = ::write(fd, s.data(), s.size());
    if (n <= 0) return;
    s.remove_prefix(static_cast<size_t>(n));
  }
}

}  // namespace

StdioTerminal::StdioTerminal()
    : inputIsTerminal_(isatty(STDIN_FILENO) == 1), outputIsTerminal_(isatty(STDOUT_FILENO) == 1) {}

StdioTerminal::~StdioTerminal() {
  setRawKeys(false);
}

int StdioTerminal::readByte(bool wait) {
  if (!wait) {
    struct pollfd p = {STDIN_FILENO, POLLIN, 0};
    if (::poll(&p, 1, 0) <= 0) return kNoByte;
  }
  unsigned char c = 0;
  for (;;) {
    const ssize_t n = ::read(STDIN_FILENO, &c, 1);
    if (n == 1) return c;
    if (n == 0) return kEndOfInput;
    // A read interrupted by a signal is tried again; other errors count as the end of input.
    if (errno != EINTR) return kEndOfInput;
  }
}

void StdioTerminal::writeOut(std::string_view utf8) {
  WriteAll(STDOUT_FILENO, utf8);
}

void StdioTerminal::writeErr(std::string_view utf8) {
  WriteAll(STDERR_FILENO, utf8);
}

void StdioTerminal::setRawKeys(bool on) {
  if (!inputIsTerminal_ || on == raw_) return;
  raw_ = on;
  if (!on) {
    RestoreSettings();
    return;
  }
  if (!settingsSaved) {
    if (tcgetattr(STDIN_FILENO, &savedSettings) != 0) return;
    settingsSaved = 1;
    std::atexit(RestoreSettings);
    for (int s : {SIGINT, SIGTERM, SIGHUP, SIGQUIT}) std::signal(s, RestoreAndReraise);
  }
  struct termios raw = savedSettings;
  // Without ICANON bytes arrive before Enter is pressed; VMIN 1 with VTIME 0 makes a read wait for
  // one byte.
  raw.c_lflag &= static_cast<tcflag_t>(~(ICANON | ECHO));
  raw.c_cc[VMIN] = 1;
  raw.c_cc[VTIME] = 0;
  if (tcsetattr(STDIN_FILENO, TCSANOW, &raw) == 0) rawActive = 1;
}

}  // namespace pc
