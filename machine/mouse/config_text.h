// The plain-text format that mouse profiles and mouse scripts share: one statement a line,
// words separated by blanks, '#' to the end of the line a comment, numbers in decimal or 0x
// hexadecimal with an optional leading minus.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace pc {

struct ConfigLine {
  int number = 0;                  // 1-based line number in the file
  std::vector<std::string> words;  // never empty
};

// The non-empty lines of text, comments removed.
std::vector<ConfigLine> SplitConfigLines(std::string_view text);

// The word as a whole number within [low, high], or nothing.
std::optional<int32_t> ParseConfigNumber(std::string_view word, int32_t low, int32_t high);

// Problems in one file of a kind ("mouse profile", "mouse script"), thrown as Error with the
// file's name and the line.
template <class Error>
struct ConfigFile {
  std::string kind;
  std::string name;

  [[noreturn]] void fail(int line, const std::string& what) const {
    throw Error(kind + " " + name + ", line " + std::to_string(line) + ": " + what);
  }
  // The word at index as a whole number within [low, high]; anything else fails.
  int32_t number(const ConfigLine& line, size_t index, int32_t low, int32_t high) const {
    const auto value = ParseConfigNumber(line.words[index], low, high);
    if (!value)
      fail(line.number, "\"" + line.words[index] + "\" is not a number from " +
                            std::to_string(low) + " to " + std::to_string(high));
    return *value;
  }
};

}  // namespace pc
