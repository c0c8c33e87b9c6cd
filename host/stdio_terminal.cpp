#include "host/stdio_terminal.h"

#include <sys/stat.h>
#include <termios.h>
#include <unistd.h>

#include <cerrno>

#include "host/terminal_signals.h"

#include "host/portable.h"

namespace pc {
namespace {

// The settings to restore; saved once, when raw mode is first entered.
bool settingsSaved = false;
struct termios savedSettings;

// 0, or the errno of the write that failed.
int WriteAll(int fd, std::string_view s) {
  while (!s.empty()) {
    const ssize_t n = ::write(fd, s.data(), s.size());
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return errno;
    if (n == 0) return EIO;
    s.remove_prefix(static_cast<size_t>(n));
  }
  return 0;
}

}  // namespace

StdioTerminal::StdioTerminal()
    : inputIsTerminal_(portable::IsTerminal(STDIN_FILENO)),
      outputIsTerminal_(portable::IsTerminal(STDOUT_FILENO)),
      errorIsTerminal_(portable::IsTerminal(STDERR_FILENO)) {}

StdioTerminal::~StdioTerminal() {
  flushOut();
  setRawKeys(false);
  giveBackUnread();
}

int StdioTerminal::readByte(bool wait) {
  if (next_ < end_) return buffer_[next_++];
  flushOut();
  if (!wait && !portable::InputReady(STDIN_FILENO)) return kNoByte;
  // A terminal gives what was typed byte by byte, so a key wait never takes more than its key;
  // a pipe or a file is read a block at a time.
  const size_t block = inputIsTerminal_ ? 1 : sizeof buffer_;
  for (;;) {
    const ssize_t n = ::read(STDIN_FILENO, buffer_, block);
    if (n > 0) {
      next_ = 1;
      end_ = static_cast<size_t>(n);
      return buffer_[0];
    }
    if (n == 0) return kEndOfInput;
    if (errno != EINTR) {
      inputError_ = errno;
      return kEndOfInput;
    }
  }
}

void StdioTerminal::giveBackUnread() {
  // A regular file is left positioned after the last byte the program took, so a command that
  // reads the same file after it, as in "(keldovar; cat) < answers", gets the rest.
  struct stat info;
  if (next_ < end_ && fstat(STDIN_FILENO, &info) == 0 && S_ISREG(info.st_mode))
    ::lseek(STDIN_FILENO, -static_cast<off_t>(end_ - next_), SEEK_CUR);
  next_ = end_ = 0;
}

void StdioTerminal::writeOut(std::string_view utf8) {
  if (out_.size() + utf8.size() > kOutBlock) flushOut();
  if (utf8.size() >= kOutBlock) {
    writeStdout(utf8);
    return;
  }
  out_.append(utf8);
  if (outputIsTerminal_ && utf8.find('\n') != std::string_view::npos) flushOut();
}

void StdioTerminal::flushOut() {
  if (out_.empty()) return;
  writeStdout(out_);
  out_.clear();
}

void StdioTerminal::writeStdout(std::string_view bytes) {
  const int error = WriteAll(STDOUT_FILENO, bytes);
  if (outputError_ == 0) outputError_ = error;
}

int StdioTerminal::outputError() {
  flushOut();
  return outputError_;
}

void StdioTerminal::writeErr(std::string_view utf8) {
  flushOut();
  WriteAll(STDERR_FILENO, utf8);
}

void StdioTerminal::setRawKeys(bool on) {
  if (!inputIsTerminal_ || on == raw_) return;
  raw_ = on;
  if (!on) {
    terminal_signals::Restore();
    return;
  }
  if (!settingsSaved) {
    if (tcgetattr(STDIN_FILENO, &savedSettings) != 0) return;
    settingsSaved = true;
    terminal_signals::Watch(savedSettings);
  }
  struct termios raw = savedSettings;
  raw.c_lflag &= static_cast<tcflag_t>(~(ICANON | ECHO));
  raw.c_cc[VMIN] = 1;
  raw.c_cc[VTIME] = 0;
  terminal_signals::SetRaw(raw);
}

}  // namespace pc
