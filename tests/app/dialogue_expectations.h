// What the dialogue shows, written out from its rules, for the in-process and program tests.
#pragma once

#include <string>

namespace keldovar_test {

inline const std::string kQuestionBlock =
    "\n"
    "\n"
    "Which of the following 256-color video modes do you want to use?\n"
    "\n"
    "\n"
    "1 - 640 x 480\n"
    "\n"
    "2 - 800 x 600\n"
    "\n"
    "3 - 1024 x 768\n"
    "\n"
    "\n";

inline const std::string kResolutionPrompt = "Input an integer between 1 and 3.";
inline const std::string kLineCountPrompt = "Number of lines in message? ";
inline const std::string kColorPrompt = "Background and text color integers? ";
inline const std::string kGoodbye = "Well, thanks for the exercise.\n";

// The chart: an empty line, the numbers 0 to 15 each followed by a space, the line end and
// one more empty line.
inline std::string ColorChart() {
  std::string chart = "\n";
  for (int c = 0; c <= 15; ++c) chart += std::to_string(c) + " ";
  return chart + "\n\n";
}

}  // namespace keldovar_test
