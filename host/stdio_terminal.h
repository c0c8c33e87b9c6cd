// The process's own stdin, stdout and stderr. Raw key mode uses termios on a terminal and is
// restored on every way out (destructor, exit, every signal that ends the process) and around a
// stop (Ctrl-Z), see terminal_signals.h.
// Input that is not a terminal is read in blocks; what a regular file had left unread is given
// back by seeking when the terminal is destroyed. Output to stdout is kept until a line ends on
// a terminal, or until a block fills otherwise, and always goes out before input is read,
// before stderr is written and when the terminal is destroyed, so a transcript keeps its order.
#pragma once

#include <cstddef>
#include <string>

#include "platform/terminal.h"

namespace pc {

class StdioTerminal : public Terminal {
 public:
  StdioTerminal();
  ~StdioTerminal() override;
  StdioTerminal(const StdioTerminal&) = delete;
  StdioTerminal& operator=(const StdioTerminal&) = delete;

  int readByte(bool wait) override;
  void writeOut(std::string_view utf8) override;
  void writeErr(std::string_view utf8) override;
  void setRawKeys(bool on) override;
  bool inputIsTerminal() const override { return inputIsTerminal_; }
  bool outputIsTerminal() const override { return outputIsTerminal_; }
  bool errorIsTerminal() const override { return errorIsTerminal_; }
  // 0, or the errno of the first read of stdin or write to stdout that failed; a failed read
  // counts as the end of the input. Output still kept is written first.
  int inputError() const { return inputError_; }
  int outputError();

 private:
  void giveBackUnread();
  void flushOut();
  void writeStdout(std::string_view bytes);

  static constexpr size_t kOutBlock = 4096;

  unsigned char buffer_[4096];
  size_t next_ = 0;  // the next unread byte of buffer_
  size_t end_ = 0;   // one past the last byte read into buffer_
  std::string out_;  // stdout not yet written
  bool inputIsTerminal_;
  bool outputIsTerminal_;
  bool errorIsTerminal_;
  bool raw_ = false;
  int inputError_ = 0;
  int outputError_ = 0;
};

}  // namespace pc
