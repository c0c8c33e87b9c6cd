// The plain-text format that mouse profiles and mouse scripts share: one statement a line,
// words separated by blanks, '#' to the end of the line a comment, numbers in decimal or 0x
// hexadecimal with an optional leading minus.
#pragma once

#include <cstdint>
#include <filesystem>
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

// The whole file, or nothing when it cannot be read.
std::optional<std::string> ReadTextFile(const std::filesystem::path& path);

}  // namespace pc
