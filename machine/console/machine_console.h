// The machine's text console: output on the emulated screen through the video BIOS, mirrored
// to the host terminal as UTF-8 (ANSI colours only on a terminal, and only while NO_COLOR is
// unset); input from the keyboard. Program text is code page 437.
//
// When the host input is not a terminal, every answer the console reads is written to stdout
// with a line end, so the output reads as a transcript of the screen.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>

#include "platform/console.h"

namespace pc {

class Machine;

class MachineConsole final : public Console {
 public:
  explicit MachineConsole(Machine& machine);
  ~MachineConsole() override;  // leaves the host terminal in its normal colour
  MachineConsole(const MachineConsole&) = delete;
  MachineConsole& operator=(const MachineConsole&) = delete;

  void reset();

  void setTextScreen() override;
  void print(std::string_view text) override;
  void printLine(std::string_view text) override;
  void setTextColor(int16_t color) override;
  void bell() override;
  void inputNumbers(std::string_view prompt, PromptStyle style,
                    std::initializer_list<NumberTarget> targets) override;
  std::string inputLine() override;
  std::string pollKey() override;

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
  void endHostLine();
  bool hostColors() const;
  uint8_t activePage() const;

  Machine& machine_;
  int16_t color_ = kNormalColor;
  static constexpr int16_t kTerminalColor = -1;  // the terminal's own colours
  int16_t hostColor_ = kTerminalColor;           // the colour the host terminal now shows
};

}  // namespace pc
