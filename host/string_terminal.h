// A terminal over strings, for tests and for running the programs in-process.
#pragma once

#include <cstddef>
#include <string>

#include "platform/terminal.h"

namespace pc {

// Serves reads from a string and gathers what is written into two others, one for each output
// stream. Input is consumed through a position that moves forward, so text appended after the end
// was reported can still be read.
class StringTerminal : public Terminal {
 public:
  explicit StringTerminal(std::string input = {}) : input_(std::move(input)) {}

  int readByte(bool) override {
    if (position_ >= input_.size()) return kEndOfInput;
    // The cast keeps bytes from 80h up positive where char is signed: E9h comes back as 233, not
    // -23.
    return static_cast<unsigned char>(input_[position_++]);
  }
  void writeOut(std::string_view s) override { out_.append(s); }
  void writeErr(std::string_view s) override { err_.append(s); }
  void setRawKeys(bool on) override { raw_ = on; }
  bool inputIsTerminal() const override { return false; }
  bool outputIsTerminal() const override { return false; }
  bool errorIsTerminal() const override { return false; }

  void addInput(std::string_view more) { input_.append(more); }
  const std::string& out() const { return out_; }
  const std::string& err() const { return err_; }
  bool rawKeys() const { return raw_; }

 private:
  std::string input_;
  std::size_t position_ = 0;
  std::string out_;
  std::string err_;
  bool raw_ = false;
};

}  // namespace pc
