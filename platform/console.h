// The text console the program talks to: print, colours, number and line input, key poll.
// Program text is code page 437. The machine provides it (machine/console/machine_console.h).
#pragma once

#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>
#include <variant>

namespace pc {

// Where a number that the console reads is stored; the variable's type is the number's kind.
using NumberTarget = std::variant<float*, int16_t*>;

enum class PromptStyle {
  kQuestion,  // the prompt followed by "? "
  kAlone,     // the prompt alone
};

class Console {
 public:
  // The colour of ordinary console text.
  static constexpr int16_t kNormalColor = 7;
  // The longest line that line input keeps, numbers' answers included; further characters are
  // read and dropped.
  static constexpr std::size_t kMaxLineLength = 255;

  virtual ~Console() = default;

  // Sets the 80-column colour text screen (video mode 3) and the normal colour.
  virtual void setTextScreen() = 0;
  virtual void print(std::string_view text) = 0;      // without a line end
  virtual void printLine(std::string_view text) = 0;  // followed by a line end
  // Foreground colour of the text that follows, one of the 16 text colours (low four bits).
  virtual void setTextColor(int16_t color) = 0;
  virtual void bell() = 0;

  // Shows the prompt (and "? " for kQuestion), reads a line and stores one number per target,
  // converted to the target's type. An answer that is not that many numbers of those types
  // gets "Redo from start" and the same prompt again.
  virtual void inputNumbers(std::string_view prompt, PromptStyle style,
                            std::initializer_list<NumberTarget> targets) = 0;
  // The characters typed up to Enter, at most kMaxLineLength. No prompt.
  virtual std::string inputLine() = 0;
  // The key waiting, or the empty string when none is.
  virtual std::string pollKey() = 0;
};

}  // namespace pc
