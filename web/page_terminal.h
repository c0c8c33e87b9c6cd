// The page's terminal: what the program shows goes to the page's output panes; nothing is read
// from it (the keys come from the page's front end).
#pragma once

#include "platform/terminal.h"

namespace page {

class PageTerminal : public pc::Terminal {
 public:
  int readByte(bool) override { return kEndOfInput; }
  void writeOut(std::string_view utf8) override;
  void writeErr(std::string_view utf8) override;
  void setRawKeys(bool) override {}
  bool inputIsTerminal() const override { return false; }
  bool outputIsTerminal() const override { return false; }
  bool errorIsTerminal() const override { return false; }
};

}  // namespace page
