// The text console of the program: output on the emulated screen through the video BIOS,
// mirrored to the host terminal as UTF-8 (ANSI colours only on a terminal, and only while
// NO_COLOR is unset); input from the keyboard. Program text is code page 437.
//
// When the host input is not a terminal, every answer the console reads is written to stdout
// with a line end, so the output reads as a transcript of the screen.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>
#include <variant>

namespace pc {

class Machine;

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
  // The longest line that line input keeps; further characters are dropped.
  static constexpr std::size_t kMaxLineLength = 255;

  explicit Console(Machine& machine);
  ~Console();  // leaves the host terminal in its normal colour
  Console(const Console&) = delete;
  Console& operator=(const Console&) = delete;

  void reset();

  // Sets the 80-column colour text screen (video mode 3) and the normal colour.
  void setTextScreen();
  void print(std::string_view text);      // without a line end
  void printLine(std::string_view text);  // followed by a line end
  // Foreground colour of the text that follows, one of the 16 text colours (low four bits).
  void setTextColor(int16_t color);
  void bell();

  // Shows the prompt (and "? " for kQuestion), reads a line and stores one number per target,
  // converted to the target's type. An answer that is not that many numbers of those types
  // gets "Redo from start" and the same prompt again.
  void inputNumbers(std::string_view prompt, PromptStyle style,
                    std::initializer_list<NumberTarget> targets);
  // The characters typed up to Enter, at most kMaxLineLength. No prompt.
  std::string inputLine();
  // The key waiting, or the empty string when none is.
  std::string pollKey();

  // The echo of a key typed into DOS's line input: teletype output on the screen, and on the
  // host while the terminal itself does not echo (raw keys).
  void echoTypedKeys(std::string_view keys);
  // The end of such a line: a line end on the host, after the line itself on a transcript.
  void endTypedLine(std::string_view line);

 private:
  std::string readAnswer(std::size_t maxLength);
  void show(std::string_view text);
  void showOnScreen(std::string_view text);
  void teletype(uint8_t c);
  void writeCell(uint8_t c);
  void mirror(std::string_view text);
  void mirrorAnswer(std::string_view answer);
  void applyHostColor();
  bool hostColors() const;
  uint8_t activePage() const;

  Machine& machine_;
  int16_t color_ = kNormalColor;
  int16_t hostColor_ = kNormalColor;  // the colour the host terminal now shows
};

}  // namespace pc
