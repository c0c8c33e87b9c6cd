// The script a runner target runs: the first lines of the fuzz input that are operations,
// comments or one of the directives allowed, at most maxLines of them.
#pragma once

#include <cstddef>
#include <cstdint>
#include <set>
#include <sstream>
#include <string>
#include <string_view>

namespace vorpex_fuzz {

inline std::string ScriptLines(const uint8_t* data, size_t size,
                               const std::set<std::string_view>& allowedDirectives,
                               std::size_t maxLines) {
  std::istringstream input(std::string(reinterpret_cast<const char*>(data), size));
  std::string script;
  std::size_t lines = 0;
  for (std::string line; lines < maxLines && std::getline(input, line);) {
    const std::size_t start = line.find_first_not_of(" \t");
    if (start != std::string::npos && line[start] == '.') {
      const std::string_view text = line;
      const std::string_view word = text.substr(start, text.find_first_of(" \t", start) - start);
      if (allowedDirectives.count(word) == 0) continue;
    }
    script += line + "\n";
    ++lines;
  }
  return script;
}

}  // namespace vorpex_fuzz
