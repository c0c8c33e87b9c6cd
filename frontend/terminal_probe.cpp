#include "frontend/terminal_probe.h"

#include <poll.h>
#include <signal.h>
#include <termios.h>
#include <unistd.h>

#include <charconv>
#include <vector>

namespace pc {

namespace {

// The integers of a parameter string "62;4;22".
std::vector<int> Parameters(std::string_view s) {
  std::vector<int> values;
  while (!s.empty()) {
    int v = 0;
    const auto [end, error] = std::from_chars(s.data(), s.data() + s.size(), v);
    values.push_back(error == std::errc() ? v : -1);
    const size_t next = s.find(';');
    if (next == std::string_view::npos) break;
    s.remove_prefix(next + 1);
  }
  return values;
}

// The length of the control sequence at the start of s (ESC [ ... final, or ESC _ ... ESC \),
// or 0 when s does not start with a whole one.
size_t SequenceLength(std::string_view s) {
  if (s.size() < 2 || s[0] != '\x1b') return 0;
  if (s[1] == '[') {
    for (size_t i = 2; i < s.size(); ++i)
      if (s[i] >= 0x40 && s[i] <= 0x7E) return i + 1;
    return 0;
  }
  if (s[1] == '_') {
    const size_t end = s.find("\x1b\\", 2);
    return end == std::string_view::npos ? 0 : end + 2;
  }
  return 0;
}

void Take(std::string_view sequence, TerminalGraphics& g, bool& complete) {
  if (sequence[1] == '_') {  // ESC _ G i=31;OK ESC \ (or an error message in place of OK)
    const std::string_view body = sequence.substr(2, sequence.size() - 4);
    if (body.starts_with("Gi=31") && body.ends_with(";OK")) g.kitty = true;
    return;
  }
  const std::string_view body = sequence.substr(2, sequence.size() - 3);
  const char final = sequence.back();
  if (final == 'c' && body.starts_with('?')) {  // ESC [ ? 62 ; 4 ; ... c
    complete = true;
    for (int p : Parameters(body.substr(1)))
      if (p == 4) g.sixel = true;
  } else if (final == 't') {  // ESC [ 4 ; height ; width t
    const std::vector<int> p = Parameters(body);
    if (p.size() == 3 && p[0] == 4 && p[1] > 0 && p[2] > 0) {
      g.heightPx = p[1];
      g.widthPx = p[2];
    }
  }
}

// Restores the terminal's settings and the signal mask when it goes.
class ProbeMode {
 public:
  ProbeMode() {
    sigset_t blocked;
    sigemptyset(&blocked);
    for (int s : {SIGINT, SIGTERM, SIGHUP, SIGQUIT, SIGTSTP}) sigaddset(&blocked, s);
    sigprocmask(SIG_BLOCK, &blocked, &savedMask_);
    if (tcgetattr(STDIN_FILENO, &saved_) != 0) return;
    termios raw = saved_;
    raw.c_lflag &= static_cast<tcflag_t>(~(ICANON | ECHO));
    raw.c_cc[VMIN] = 0;
    raw.c_cc[VTIME] = 0;
    active_ = tcsetattr(STDIN_FILENO, TCSANOW, &raw) == 0;
  }
  ~ProbeMode() {
    if (active_) tcsetattr(STDIN_FILENO, TCSANOW, &saved_);
    sigprocmask(SIG_SETMASK, &savedMask_, nullptr);
  }
  ProbeMode(const ProbeMode&) = delete;
  ProbeMode& operator=(const ProbeMode&) = delete;
  bool active() const { return active_; }

 private:
  termios saved_{};
  sigset_t savedMask_{};
  bool active_ = false;
};

bool InputWaiting(int timeoutMs) {
  pollfd p{STDIN_FILENO, POLLIN, 0};
  return ::poll(&p, 1, timeoutMs) > 0 && (p.revents & POLLIN);
}

}  // namespace

TerminalGraphics ParseTerminalAnswers(std::string_view answers, bool* complete) {
  TerminalGraphics g;
  bool done = false;
  while (!answers.empty()) {
    const size_t n = SequenceLength(answers);
    if (n == 0 && answers.size() > 1 && answers[0] == '\x1b' &&
        (answers[1] == '[' || answers[1] == '_'))
      break;  // an answer cut short: not a key
    if (n == 0) {
      g.typed.push_back(answers.front());
      answers.remove_prefix(1);
      continue;
    }
    Take(answers.substr(0, n), g, done);
    answers.remove_prefix(n);
  }
  if (complete) *complete = done;
  return g;
}

TerminalGraphics ProbeTerminal(std::chrono::milliseconds timeout) {
  if (isatty(STDIN_FILENO) != 1 || isatty(STDOUT_FILENO) != 1) return {};
  // A program in the background leaves the terminal to the one in front.
  const pid_t foreground = tcgetpgrp(STDIN_FILENO);
  if (foreground != -1 && foreground != getpgrp()) return {};
  ProbeMode mode;
  // Keys typed before the probe stay where they are, for the program.
  if (!mode.active() || InputWaiting(0)) return {};
  for (std::string_view q = kTerminalQueries; !q.empty();) {
    const ssize_t n = ::write(STDOUT_FILENO, q.data(), q.size());
    if (n <= 0) return {};
    q.remove_prefix(static_cast<size_t>(n));
  }
  const auto deadline = std::chrono::steady_clock::now() + timeout;
  std::string answers;
  for (;;) {
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
        deadline - std::chrono::steady_clock::now());
    if (left.count() <= 0 || !InputWaiting(static_cast<int>(left.count()))) break;
    char buffer[256];
    const ssize_t n = ::read(STDIN_FILENO, buffer, sizeof buffer);
    if (n <= 0) break;
    answers.append(buffer, static_cast<size_t>(n));
    bool complete = false;
    ParseTerminalAnswers(answers, &complete);
    if (complete) break;
  }
  return ParseTerminalAnswers(answers);
}

}  // namespace pc
