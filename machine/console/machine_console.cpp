#include "machine/console/machine_console.h"

#include <array>
#include <vector>

#include "machine/console/number_answer.h"
#include "machine/keyboard/keyboard.h"
#include "machine/machine.h"
#include "machine/video/video_adapter.h"
#include "platform/core/control_codes.h"
#include "platform/core/cp437.h"
#include "platform/core/memory_map.h"
#include "platform/core/registers.h"

namespace pc {
namespace {

constexpr uint8_t kTextMode80 = 0x03;

// ANSI colours in the order of the PC's 16 text colours (bit 0 blue, bit 1 green, bit 2 red,
// bit 3 bright), on the PC screen's black, so that they read as they do there on a light
// terminal too; black itself, which would not show, is a black swatch on light grey.
constexpr std::array<std::string_view, 16> kAnsiColors = {
    "\x1b[30;47m", "\x1b[34;40m", "\x1b[32;40m", "\x1b[36;40m", "\x1b[31;40m", "\x1b[35;40m",
    "\x1b[33;40m", "\x1b[37;40m", "\x1b[90;40m", "\x1b[94;40m", "\x1b[92;40m", "\x1b[96;40m",
    "\x1b[91;40m", "\x1b[95;40m", "\x1b[93;40m", "\x1b[97;40m"};
constexpr std::string_view kTerminalColors = "\x1b[0m";

NumberKind KindOf(const NumberTarget& target) {
  return std::holds_alternative<float*>(target) ? NumberKind::kReal : NumberKind::kInteger;
}

void Store(const NumberTarget& target, double value) {
  if (auto* real = std::get_if<float*>(&target)) {
    **real = static_cast<float>(value);
  } else {
    *std::get<int16_t*>(target) = static_cast<int16_t>(value);
  }
}

}  // namespace

MachineConsole::MachineConsole(Machine& machine) : machine_(machine) {}

MachineConsole::~MachineConsole() {
  color_ = kNormalColor;
  endHostLine();
}

void MachineConsole::reset() {
  color_ = kNormalColor;
  endHostLine();
}

void MachineConsole::setTextScreen() {
  RegisterSet r;
  r.AX = Word(0x00, kTextMode80);
  machine_.interrupt(0x10, r);
  color_ = kNormalColor;
}

void MachineConsole::print(std::string_view text) {
  show(text);
}

void MachineConsole::printLine(std::string_view text) {
  show(text);
  showOnScreen("\r\n");
  endHostLine();
  machine_.terminal().writeOut("\n");
}

void MachineConsole::setTextColor(int16_t color) {
  color_ = static_cast<int16_t>(color & 0x0F);
}

void MachineConsole::bell() {
  show(std::string_view("\a", 1));
}

void MachineConsole::inputNumbers(std::string_view prompt, PromptStyle style,
                                  std::initializer_list<NumberTarget> targets) {
  std::vector<NumberKind> kinds;
  for (const NumberTarget& target : targets) kinds.push_back(KindOf(target));
  std::string shown(prompt);
  if (style == PromptStyle::kQuestion) shown += "? ";
  for (;;) {
    print(shown);
    const std::string answer = readAnswer(kMaxLineLength);
    if (const auto values = ParseNumberAnswer(answer, kinds)) {
      std::size_t i = 0;
      for (const NumberTarget& target : targets) Store(target, (*values)[i++]);
      return;
    }
    printLine("Redo from start");
  }
}

std::string MachineConsole::inputLine() {
  return readAnswer(kMaxLineLength);
}

// A line from the keyboard's line input, shown once read; or, when a front end supplies the
// keys, key by key with the echo and backspace of DOS line input, so the user sees it as typed.
std::string MachineConsole::readAnswer(std::size_t maxLength) {
  std::string answer;
  if (!machine_.keysFromFrontEnd()) {
    answer = machine_.keyboard().readLine(maxLength);
    if (answer.size() > maxLength) answer.resize(maxLength);
    mirrorAnswer(answer);
    return answer;
  }
  for (;;) {
    const std::string key = machine_.keyboard().waitKey(true);
    const auto c = static_cast<uint8_t>(key[0]);
    if (c == kCarriageReturn) break;
    if (c == kBackspace && !answer.empty()) {
      answer.pop_back();
      echoTypedKeys("\b \b");
    } else if (c >= ' ' && answer.size() < maxLength) {
      answer += key;
      echoTypedKeys(key);
    }
  }
  endTypedLine(answer);
  showOnScreen("\r\n");
  return answer;
}

std::string MachineConsole::pollKey() {
  return machine_.keyboard().poll();
}

void MachineConsole::echoTypedKeys(std::string_view keys) {
  for (char c : keys) teletype(static_cast<uint8_t>(c));
  if (machine_.terminal().inputIsTerminal()) mirror(keys);
}

void MachineConsole::endTypedLine(std::string_view line) {
  if (!machine_.terminal().inputIsTerminal()) mirror(line);
  machine_.terminal().writeOut("\n");
}

// An answer just read: on the screen as it was typed, then a line end; on the host only when
// the terminal did not echo it itself.
void MachineConsole::mirrorAnswer(std::string_view answer) {
  showOnScreen(answer);
  showOnScreen("\r\n");
  if (machine_.terminal().inputIsTerminal()) return;
  mirror(answer);
  machine_.terminal().writeOut("\n");
}

void MachineConsole::show(std::string_view text) {
  showOnScreen(text);
  mirror(text);
}

// Characters go into their cells with the text colour, then through teletype output, which
// moves the cursor and scrolls; the controls only through teletype output. Where no call is
// seen (detail::EveryCallIsSeen) the adapter takes the whole text at once, as the calls leave it.
void MachineConsole::showOnScreen(std::string_view text) {
  if (!detail::EveryCallIsSeen(machine_.view()) &&
      machine_.video().writeAndTeletype(activePage(), text, static_cast<uint8_t>(color_)))
    return;
  for (char ch : text) {
    const auto c = static_cast<uint8_t>(ch);
    if (!IsTeletypeControl(c)) writeCell(c);
    teletype(c);
  }
}

void MachineConsole::teletype(uint8_t c) {
  RegisterSet r;
  r.AX = Word(0x0E, c);
  r.BX = Word(activePage(), static_cast<uint8_t>(color_));
  machine_.interrupt(0x10, r);
}

void MachineConsole::writeCell(uint8_t c) {
  RegisterSet r;
  r.AX = Word(0x09, c);
  r.BX = Word(activePage(), static_cast<uint8_t>(color_));
  r.CX = 1;
  machine_.interrupt(0x10, r);
}

void MachineConsole::mirror(std::string_view text) {
  if (text.empty()) return;
  applyHostColor();
  std::string out;
  for (char ch : text) {
    const auto c = static_cast<uint8_t>(ch);
    switch (c) {
      case kBell:
        if (machine_.terminal().outputIsTerminal()) out.push_back('\a');
        break;
      case kBackspace: out.push_back('\b'); break;
      case kLineFeed:
        if (color_ == kNormalColor && hostColor_ != kTerminalColor) {
          out += kTerminalColors;
          hostColor_ = kTerminalColor;
        }
        out.push_back('\n');
        break;
      case kCarriageReturn: out.push_back('\r'); break;
      default: AppendUtf8(out, Cp437ToUnicode(c)); break;
    }
  }
  machine_.terminal().writeOut(out);
}

// The normal colour is the terminal's own, except after other colours on the same line (the
// colour chart), where it is the PC's light grey on black like them.
void MachineConsole::applyHostColor() {
  const int16_t wanted =
      color_ == kNormalColor && hostColor_ == kTerminalColor ? kTerminalColor : color_;
  if (wanted == hostColor_) return;
  hostColor_ = wanted;
  if (hostColors()) machine_.terminal().writeOut(kAnsiColors[static_cast<std::size_t>(wanted)]);
}

// At a line end in the normal colour the terminal's own colours come back.
void MachineConsole::endHostLine() {
  if (color_ != kNormalColor || hostColor_ == kTerminalColor) return;
  hostColor_ = kTerminalColor;
  if (hostColors()) machine_.terminal().writeOut(kTerminalColors);
}

bool MachineConsole::hostColors() const {
  if (!machine_.terminal().outputIsTerminal()) return false;
  const auto noColor = machine_.environment().get("NO_COLOR");
  return !noColor || noColor->empty();
}

uint8_t MachineConsole::activePage() const {
  return machine_.memory().read8(kBiosDataSegment, kBdaActivePage);
}

}  // namespace pc
