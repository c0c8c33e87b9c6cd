// The process's own stdin, stdout and stderr. Raw key mode uses termios on a terminal and is
// restored on every exit path (destructor, and the normal and signal exits of the process).
#pragma once

#include "platform/host/terminal.h"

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

 private:
  bool inputIsTerminal_;
  bool outputIsTerminal_;
  bool raw_ = false;
};

}  // namespace pc
