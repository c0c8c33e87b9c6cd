// Suggestions for a mistyped name: the known names nearest to it.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace vorpex_tool {

// Up to three of `names` near `word`, nearest first: the same letters in another case, a
// name the word begins, or a few letters added, dropped or changed (edit distance, case
// ignored). Empty when none is near.
std::vector<std::string> NearestNames(std::string_view word, const std::vector<std::string>& names);

// " (did you mean A or B?)" for the nearest names, or nothing.
std::string DidYouMean(std::string_view word, const std::vector<std::string>& names);

}  // namespace vorpex_tool
