#include "graphics/display/text_screen.h"

#include "graphics/display/interrupts.h"
#include "graphics/display/real_text.h"
#include "platform/core/program_stop.h"

namespace vorpex {

namespace {

std::string TrimBlanks(const std::string& s) {
  const auto first = s.find_first_not_of(" \t");
  if (first == std::string::npos) return {};
  return s.substr(first, s.find_last_not_of(" \t") - first + 1);
}

// One line of keyboard input; the end of input stops the program as an unanswered question.
std::string ReadAnswerLine() {
  pc::Terminal& terminal = pc::CurrentMachine().terminal();
  std::string line;
  for (;;) {
    const int c = terminal.readByte(true);
    if (c == pc::Terminal::kEndOfInput) {
      if (line.empty()) throw pc::ProgramStop("End of input while waiting for a video mode.", 1);
      return line;
    }
    if (c == '\n') return line;
    if (c != '\r') line.push_back(static_cast<char>(c));
  }
}

}  // namespace

void ReturnToTextScreen() {
  graphicsState.inRegs.AX = 0x0003;
  Interrupt(0x10);
}

std::string AskForFallbackMode(const LibraryMode& wanted) {
  ReturnToTextScreen();
  pc::Terminal& terminal = pc::CurrentMachine().terminal();
  terminal.writeOut("\n");
  terminal.writeOut("  Couldn't find VESA mode giving resolution " + ShortestText(wanted.width) +
                    " x " + ShortestText(wanted.height) + " x " + ShortestText(wanted.colors) +
                    ".  What\n");
  terminal.writeOut("hexadecimal bios mode integer gives you this resolution?  (Press ENTER\n");
  terminal.writeOut("to stop.)\n");
  const std::string answer = TrimBlanks(ReadAnswerLine());
  if (answer.empty()) throw pc::ProgramStop("Stopped: no video mode was given.", 1);
  return answer;
}

}  // namespace vorpex
