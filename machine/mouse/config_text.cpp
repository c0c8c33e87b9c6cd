/*
 * Cuts text into numbered word lists and turns single words into range-checked integers. A bad
 * number comes back empty, leaving the caller to report it with file name and line.
 */
#include "machine/mouse/config_text.h"

#include <charconv>

namespace pc {

std::vector<ConfigLine> SplitConfigLines(std::string_view text) {
  std::vector<ConfigLine> lines;
  int number = 0;
  while (!text.empty()) {
    const size_t end = text.find('\n');
    std::string_view line = text.substr(0, end);
    text = end == std::string_view::npos ? std::string_view{} : text.substr(end + 1);
    // Counted before blank and comment-only lines are dropped, so error messages give the line as
    // the file has it.
    ++number;
    line = line.substr(0, line.find('#'));
    ConfigLine parsed{number, {}};
    size_t at = 0;
    while (true) {
      at = line.find_first_not_of(" \t\r", at);
      if (at == std::string_view::npos) break;
      const size_t stop = line.find_first_of(" \t\r", at);
      parsed.words.emplace_back(line.substr(at, stop - at));
      at = stop;
    }
    if (!parsed.words.empty()) lines.push_back(std::move(parsed));
  }
  return lines;
}

std::optional<int32_t> ParseConfigNumber(std::string_view word, int32_t low, int32_t high) {
  const bool negative = !word.empty() && word.front() == '-';
  if (negative) word.remove_prefix(1);
  int base = 10;
  if (word.size() > 2 && word[0] == '0' && (word[1] == 'x' || word[1] == 'X')) {
    word.remove_prefix(2);
    base = 16;
  }
  // from_chars accepts a minus itself, so without this check "--5" would read as 5 and "0x-5" as
  // -5.
  if (!word.empty() && word.front() == '-') return {};
  int64_t value = 0;
  const auto [end, error] = std::from_chars(word.data(), word.data() + word.size(), value, base);
  if (word.empty() || error != std::errc{} || end != word.data() + word.size()) return {};
  if (negative) value = -value;
  if (value < low || value > high) return {};
  return static_cast<int32_t>(value);
}

}  // namespace pc
