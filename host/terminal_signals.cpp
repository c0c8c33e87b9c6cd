#include "host/terminal_signals.h"

#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstdlib>

namespace pc::terminal_signals {

namespace {

struct termios savedSettings;
struct termios rawSettings;
volatile sig_atomic_t rawWanted = 0;  // raw mode is on, also while stopped
volatile sig_atomic_t rawActive = 0;  // the raw settings are in force

// Each signal's handling before ours, put back when it ends the process.
struct sigaction previous[NSIG];

void PutBack() {
  if (rawActive) {
    tcsetattr(STDIN_FILENO, TCSANOW, &savedSettings);
    rawActive = 0;
  }
}

void PutRaw() {
  if (rawWanted && !rawActive && tcsetattr(STDIN_FILENO, TCSANOW, &rawSettings) == 0) rawActive = 1;
}

bool IsFault(int signal) {
  return signal == SIGSEGV || signal == SIGBUS || signal == SIGFPE || signal == SIGILL ||
         signal == SIGTRAP;
}

// The earlier handling is put back and the signal delivered again when this returns (it is
// blocked while its handler runs). A fault of the program itself is not sent again: it happens
// again on return, now with the earlier handling (the default, or a sanitizer's report).
void OnEnd(int signal, siginfo_t* info, void*) {
  const int savedErrno = errno;
  PutBack();
  sigaction(signal, &previous[signal], nullptr);
  if (!IsFault(signal) || info->si_code <= 0) raise(signal);
  errno = savedErrno;
}

void OnStop(int) {
  const int savedErrno = errno;
  PutBack();
  struct sigaction stop = {};
  stop.sa_handler = SIG_DFL;
  struct sigaction ours;
  sigaction(SIGTSTP, &stop, &ours);
  raise(SIGTSTP);
  sigset_t tstp;
  sigemptyset(&tstp);
  sigaddset(&tstp, SIGTSTP);
  sigprocmask(SIG_UNBLOCK, &tstp, nullptr);  // the process stops here until SIGCONT
  sigaction(SIGTSTP, &ours, nullptr);
  errno = savedErrno;
}

void OnContinue(int) {
  const int savedErrno = errno;
  PutRaw();
  errno = savedErrno;
}

// The signals whose default action ends the process.
bool EndsTheProcess(int signal) {
  switch (signal) {
    case SIGHUP:
    case SIGINT:
    case SIGQUIT:
    case SIGILL:
    case SIGTRAP:
    case SIGABRT:
    case SIGBUS:
    case SIGFPE:
    case SIGUSR1:
    case SIGSEGV:
    case SIGUSR2:
    case SIGPIPE:
    case SIGALRM:
    case SIGTERM:
    case SIGSTKFLT:
    case SIGXCPU:
    case SIGXFSZ:
    case SIGVTALRM:
    case SIGPROF:
    case SIGIO:
    case SIGPWR:
    case SIGSYS: return true;
    default: return signal >= SIGRTMIN && signal <= SIGRTMAX;
  }
}

void Install(int signal, void (*handler)(int)) {
  struct sigaction action = {};
  action.sa_handler = handler;
  action.sa_flags = SA_RESTART;
  sigaction(signal, &action, nullptr);
}

}  // namespace

void Watch(const termios& saved) {
  savedSettings = saved;
  std::atexit(PutBack);
  for (int signal = 1; signal < NSIG; ++signal) {
    if (!EndsTheProcess(signal) || sigaction(signal, nullptr, &previous[signal]) != 0) continue;
    if (previous[signal].sa_handler == SIG_IGN) continue;  // left ignored, as the caller chose
    struct sigaction action = {};
    action.sa_sigaction = OnEnd;
    action.sa_flags = SA_SIGINFO | SA_RESTART | SA_ONSTACK;
    sigaction(signal, &action, nullptr);
  }
  struct sigaction stop;
  if (sigaction(SIGTSTP, nullptr, &stop) == 0 && stop.sa_handler != SIG_IGN)
    Install(SIGTSTP, OnStop);
  Install(SIGCONT, OnContinue);
}

void SetRaw(const termios& raw) {
  rawSettings = raw;
  rawWanted = 1;
  PutRaw();
}

void Restore() {
  rawWanted = 0;
  PutBack();
}

}  // namespace pc::terminal_signals
