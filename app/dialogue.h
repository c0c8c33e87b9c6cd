// The console dialogue of the sign maker: resolution, number of lines, colours, the lines.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace pc {
class Console;
}

namespace keldovar {

// The answers, as the sign run reads them.
struct DialogueAnswers {
  float modeChoice = 0;                   // 1, 2 or 3: 640 x 480, 800 x 600, 1024 x 768
  int16_t lineCount = 0;                  // number of message lines asked for
  int16_t backColor = -1;                 // background colour, 0 to 255
  int16_t textColor = 0;                  // background XOR the text colour typed
  std::vector<std::string> messageLines;  // lines 1..lineCount, without outer spaces (CP437)
  std::vector<int16_t> lineLengths;       // their lengths in characters
  int16_t maxLength = -1;                 // the longest length; -1 before the first line
};

// Asks the questions on the console's text screen. No answers when no lines are wanted: the
// dialogue has then said goodbye and the program ends normally.
std::optional<DialogueAnswers> RunDialogue(pc::Console& console);

}  // namespace keldovar
