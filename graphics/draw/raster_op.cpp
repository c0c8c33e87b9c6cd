/*
 * Turns an action word into an Action: the blanks around it are cut off, then kActionWords is
 * searched with case ignored.
 */
#include "graphics/draw/raster_op.h"

namespace vorpex {

namespace {

// Whether word equals upper, an upper-case word, when word is upper-cased.
bool SameUpperCase(std::string_view word, std::string_view upper) {
  if (word.size() != upper.size()) return false;
  for (size_t i = 0; i < word.size(); ++i) {
    // Folds a to z only, whatever the locale.
    const char c =
        word[i] >= 'a' && word[i] <= 'z' ? static_cast<char>(word[i] - 'a' + 'A') : word[i];
    if (c != upper[i]) return false;
  }
  return true;
}

}  // namespace

Action ParseAction(std::string_view word) {
  const auto first = word.find_first_not_of(' ');
  // An empty or blank word leaves here, since substr would throw on npos.
  if (first == std::string_view::npos) return Action::kPset;
  const auto last = word.find_last_not_of(' ');
  const std::string_view trimmed = word.substr(first, last - first + 1);
  for (const ActionWord& a : kActionWords)
    if (SameUpperCase(trimmed, a.word)) return a.action;
  return Action::kPset;
}

}  // namespace vorpex
