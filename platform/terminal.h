// The host side of the console and the keyboard: bytes in from the user, UTF-8 text out.
#pragma once

#include <string>
#include <string_view>

namespace pc {

class Terminal {
 public:
  static constexpr int kEndOfInput = -1;  // readByte: the input is closed
  static constexpr int kNoByte = -2;      // readByte without waiting: nothing typed yet

  virtual ~Terminal() = default;

  // Next input byte; with wait false returns kNoByte when none is ready.
  virtual int readByte(bool wait) = 0;
  // What the program shows (stdout) and the platform's own words (stderr).
  virtual void writeOut(std::string_view utf8) = 0;
  virtual void writeErr(std::string_view utf8) = 0;
  // Single keys without Enter and without echo (a terminal's raw mode); no effect on a pipe.
  virtual void setRawKeys(bool on) = 0;

  virtual bool inputIsTerminal() const = 0;
  virtual bool outputIsTerminal() const = 0;
  virtual bool errorIsTerminal() const = 0;  // stderr: the platform's own words
};

}  // namespace pc
