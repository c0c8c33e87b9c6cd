/*
 * Asks for the sign's settings in a fixed order and gathers them in one DialogueAnswers. The mode
 * and line count come first, and a count of zero or less ends the dialogue without answers.
 * Otherwise the colour chart precedes the colour question, and the message lines come last, stored
 * in vectors sized by the count.
 */
#include "app/dialogue.h"

#include <string_view>

#include "platform/console.h"

namespace keldovar {
namespace {

using pc::Console;
using pc::PromptStyle;

float AskResolution(Console& console) {
  for (std::string_view line :
       {"", "", "Which of the following 256-color video modes do you want to use?", "", "",
        "1 - 640 x 480", "", "2 - 800 x 600", "", "3 - 1024 x 768", "", ""}) {
    console.printLine(line);
  }
  // Starting at 0 forces the first prompt; the exact comparisons also turn away fractions such as
  // 2.5.
  float modeChoice = 0;
  while (modeChoice != 1 && modeChoice != 2 && modeChoice != 3) {
    console.inputNumbers("Input an integer between 1 and 3.", PromptStyle::kAlone, {&modeChoice});
  }
  return modeChoice;
}

// The numbers 0 to 15 on one line, each in its own colour, separated by spaces in the normal
// colour, which on a terminal keeps the line on the PC screen's black.
void ShowColorChart(Console& console) {
  console.printLine("");
  for (int16_t c = 0; c <= 15; ++c) {
    console.setTextColor(c);
    console.print(std::to_string(c));
    console.setTextColor(Console::kNormalColor);
    console.print(" ");
  }
  console.printLine("");
  console.printLine("");
}

void AskColors(Console& console, DialogueAnswers& a) {
  // Out of range, so the question is asked at least once; one bad number repeats both.
  a.backColor = -1;
  while (a.backColor < 0 || a.backColor > 255 || a.textColor < 0 || a.textColor > 255) {
    console.inputNumbers("Background and text color integers", PromptStyle::kQuestion,
                         {&a.backColor, &a.textColor});
  }
  // Background 1 and typed text 14 store 15; XORing 15 onto 1 gives 14 again.
  a.textColor = static_cast<int16_t>(a.backColor ^ a.textColor);
}

std::string WithoutOuterSpaces(const std::string& s) {
  const auto first = s.find_first_not_of(' ');
  if (first == std::string::npos) return {};
  // With first at 2 and the last non-space at 5, 5 - 2 + 1 = 4 characters remain, inner spaces
  // included.
  return s.substr(first, s.find_last_not_of(' ') - first + 1);
}

void AskLines(Console& console, DialogueAnswers& a) {
  // RunDialogue has turned away counts below 1, so the cast never sees a negative one.
  a.messageLines.assign(static_cast<std::size_t>(a.lineCount), {});
  a.lineLengths.assign(static_cast<std::size_t>(a.lineCount), 0);
  a.maxLength = -1;
  console.printLine("");
  // The line number counts in 32 bits: a 16-bit one would wrap after line 32767.
  for (int32_t i = 1; i <= a.lineCount; ++i) {
    console.printLine("Line " + std::to_string(i) + " of message?");
    std::string& line = a.messageLines[static_cast<std::size_t>(i - 1)];
    line = WithoutOuterSpaces(console.inputLine());
    const auto length = static_cast<int16_t>(line.size());  // at most the console's 255
    a.lineLengths[static_cast<std::size_t>(i - 1)] = length;
    // Starting from -1, even an empty line sets it, to 0.
    if (length > a.maxLength) a.maxLength = length;
  }
}

}  // namespace

std::optional<DialogueAnswers> RunDialogue(Console& console) {
  DialogueAnswers a;
  a.modeChoice = AskResolution(console);
  console.inputNumbers("Number of lines in message", PromptStyle::kQuestion, {&a.lineCount});
  if (a.lineCount <= 0) {
    console.printLine("Well, thanks for the exercise.");
    return std::nullopt;
  }
  ShowColorChart(console);
  AskColors(console, a);
  AskLines(console, a);
  return a;
}

}  // namespace keldovar
