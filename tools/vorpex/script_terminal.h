// The runner's terminal: output goes to the host terminal, keyboard input comes only from the
// keys the script queues (.keys). With no key left, a wait sees the end of input.
#pragma once

#include <deque>
#include <string_view>

#include "platform/host/terminal.h"

namespace vorpex_tool {

class ScriptTerminal : public pc::Terminal {
 public:
  explicit ScriptTerminal(pc::Terminal& host) : host_(host) {}

  void queueKeys(std::string_view bytes) { keys_.insert(keys_.end(), bytes.begin(), bytes.end()); }

  int readByte(bool wait) override {
    if (keys_.empty()) return wait ? kEndOfInput : kNoByte;
    const auto c = static_cast<unsigned char>(keys_.front());
    keys_.pop_front();
    return c;
  }
  void writeOut(std::string_view utf8) override { host_.writeOut(utf8); }
  void writeErr(std::string_view utf8) override { host_.writeErr(utf8); }
  void setRawKeys(bool) override {}
  bool inputIsTerminal() const override { return false; }
  bool outputIsTerminal() const override { return host_.outputIsTerminal(); }

 private:
  pc::Terminal& host_;
  std::deque<char> keys_;
};

}  // namespace vorpex_tool
