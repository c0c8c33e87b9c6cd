#include "host/terminal_signals.h"

#include <limits.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <initializer_list>

namespace pc::terminal_signals {

namespace {

struct termios savedSettings;
struct termios rawSettings;
volatile sig_atomic_t rawWanted = 0;  // raw mode is on, also while stopped
volatile sig_atomic_t rawActive = 0;  // the raw settings are in force

// Each signal's handling before ours, put back when it ends the process.
struct sigaction previous[NSIG];
bool installed[NSIG];

// The signal mask before HoldEnds(true), put back by HoldEnds(false).
sigset_t maskBeforeHold;

// The file to remove when a signal ends the process.
char temporaryPath[PATH_MAX];
volatile sig_atomic_t temporaryWanted = 0;

void RemoveTemporary() {
  if (temporaryWanted) unlink(temporaryPath);
  temporaryWanted = 0;
}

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
  RemoveTemporary();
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

// OnEnd for the signal, once; a signal the caller left ignored stays ignored.
void WatchEnd(int signal) {
  if (installed[signal] || sigaction(signal, nullptr, &previous[signal]) != 0) return;
  installed[signal] = true;
  if (previous[signal].sa_handler == SIG_IGN) return;
  struct sigaction action = {};
  action.sa_sigaction = OnEnd;
  action.sa_flags = SA_SIGINFO | SA_RESTART | SA_ONSTACK;
  sigaction(signal, &action, nullptr);
}

}  // namespace

void Watch(const termios& saved) {
  savedSettings = saved;
  std::atexit(PutBack);
  for (int signal = 1; signal < NSIG; ++signal)
    if (EndsTheProcess(signal)) WatchEnd(signal);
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

void RemoveOnEnd(const char* path) {
  temporaryWanted = 0;
  if (path == nullptr || std::strlen(path) >= sizeof temporaryPath) return;
  for (int signal : {SIGTERM, SIGINT, SIGHUP}) WatchEnd(signal);
  std::strcpy(temporaryPath, path);
  temporaryWanted = 1;
}

void HoldEnds(bool hold) {
  if (!hold) {
    sigprocmask(SIG_SETMASK, &maskBeforeHold, nullptr);
    return;
  }
  sigset_t ends;
  sigemptyset(&ends);
  for (int signal : {SIGTERM, SIGINT, SIGHUP}) sigaddset(&ends, signal);
  sigprocmask(SIG_BLOCK, &ends, &maskBeforeHold);
}

}  // namespace pc::terminal_signals
