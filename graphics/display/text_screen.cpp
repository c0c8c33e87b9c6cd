/*
 * Switches to BIOS text mode 3 and, when no VESA mode fits, asks there for a mode number. The
 * question makes the switch itself, so the caller must set a display mode after it returns; the
 * answer is trimmed but not checked as hexadecimal.
 */
#include "graphics/display/text_screen.h"

#include "graphics/display/interrupts.h"
#include "graphics/display/real_text.h"
#include "platform/console.h"
#include "platform/core/program_stop.h"
#include "platform/host_services.h"

namespace vorpex {

namespace {

std::string TrimBlanks(const std::string& s) {
  const auto first = s.find_first_not_of(" \t");
  // A line of only spaces and tabs becomes empty, so it stops the program just as a bare ENTER
  // does.
  if (first == std::string::npos) return {};
  return s.substr(first, s.find_last_not_of(" \t") - first + 1);
}

}  // namespace

void ReturnToTextScreen() {
  graphicsState.inRegs.AX = 0x0003;
  Interrupt(0x10);
  pc::ProgramConsole().setTextColor(pc::Console::kNormalColor);
}

std::string AskForFallbackMode(const LibraryMode& wanted) {
  ReturnToTextScreen();
  pc::Console& console = pc::ProgramConsole();
  console.printLine("");
  console.printLine("  Couldn't find VESA mode giving resolution " + ShortestText(wanted.width) +
                    " x " + ShortestText(wanted.height) + " x " + ShortestText(wanted.colors) +
                    ".  What");
  console.printLine("hexadecimal bios mode integer gives you this resolution?  (Press ENTER");
  console.printLine("to stop.)");
  std::string answer = TrimBlanks(console.inputLine());
  if (answer.empty()) throw pc::ProgramStop("Stopped: no video mode was given.", 1);
  return answer;
}

}  // namespace vorpex
