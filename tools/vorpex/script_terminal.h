// The runner's terminal: output goes to the host terminal; there is no keyboard input from the
// host (stdin may be the script), so keys come only from the keyboard queue that .keys fills,
// and the host's input is always at its end.
#pragma once

#include <string_view>

#include "platform/terminal.h"

namespace vorpex_tool {

class ScriptTerminal : public pc::Terminal {
 public:
  explicit ScriptTerminal(pc::Terminal& host) : host_(host) {}

  int readByte(bool) override { return kEndOfInput; }
  void writeOut(std::string_view utf8) override { host_.writeOut(utf8); }
  void writeErr(std::string_view utf8) override { host_.writeErr(utf8); }
  void setRawKeys(bool) override {}
  bool inputIsTerminal() const override { return false; }
  bool outputIsTerminal() const override { return host_.outputIsTerminal(); }
  bool errorIsTerminal() const override { return host_.errorIsTerminal(); }

 private:
  pc::Terminal& host_;
};

}  // namespace vorpex_tool
