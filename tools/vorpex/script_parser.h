// Splitting a script line into its words: bare words (names, numbers, file names) and quoted
// strings with \" \\ and \xNN escapes, whose UTF-8 text is kept in code page 437. # starts a
// comment outside strings.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace vorpex_tool {

struct Token {
  std::string text;     // the word, or the string with its escapes resolved
  bool quoted = false;  // written in double quotes
};

// The tokens of one line; an unterminated string or a bad escape is a ScriptError.
std::vector<Token> SplitLine(std::string_view line);

// Script numbers: decimal (with an optional fraction and exponent) or 0x hexadecimal, with an
// optional leading minus. Each returns false when the word is not such a number.
bool ParseReal(std::string_view word, float& value);
bool ParseInteger(std::string_view word, int64_t& value);
// A 16-bit signed value, also written as its bit pattern 0x8000-0xFFFF (0xFFFF is -1).
bool ParseWord(std::string_view word, int16_t& value);

// A value in upper-case hexadecimal, at least `digits` digits.
std::string HexText(uint32_t value, int digits);

// A string as a script writes it, quotes and escapes included.
std::string QuoteString(std::string_view text);

}  // namespace vorpex_tool
