// Line and number input in graphics modes.
#pragma once

#include <string>
#include <string_view>

namespace vorpex {

// Prints prompt (no line end) and reads one line through DOS buffered input, which edits and
// echoes; result gets the characters typed before Enter, at most 254.
void InputLine(std::string_view prompt, std::string& result);

// Prints prompt (no line end) and reads a decimal number with an optional exponent from the
// keyboard: only digits, ".", "+", "-" and one "E" or "e" are taken and echoed; backspace erases
// the last one; Enter ends the input and moves the cursor to the start of the next row.
void InputNumber(std::string_view prompt, float& value);

}  // namespace vorpex
