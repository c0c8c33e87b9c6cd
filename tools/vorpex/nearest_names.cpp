#include "tools/vorpex/nearest_names.h"

#include <algorithm>
#include <cctype>
#include <numeric>

namespace vorpex_tool {

namespace {

constexpr std::size_t kMostSuggestions = 3;

std::string Lower(std::string_view text) {
  std::string lower(text);
  // tolower is undefined for negative values, which a plain char above 0x7F can have.
  for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return lower;
}

// Letters added, dropped or changed to turn a into b.
std::size_t EditDistance(const std::string& a, const std::string& b) {
  // One row stands in for the whole table: after round i, row[j] is the distance from the first i
  // letters of a to the first j of b.
  std::vector<std::size_t> row(b.size() + 1);
  std::iota(row.begin(), row.end(), std::size_t{0});
  for (std::size_t i = 1; i <= a.size(); ++i) {
    std::size_t diagonal = row[0];
    row[0] = i;
    for (std::size_t j = 1; j <= b.size(); ++j) {
      // Saved before it is overwritten, as the next column needs it as its diagonal.
      const std::size_t above = row[j];
      row[j] = std::min({row[j] + 1, row[j - 1] + 1, diagonal + (a[i - 1] == b[j - 1] ? 0 : 1)});
      diagonal = above;
    }
  }
  return row[b.size()];
}

}  // namespace

std::vector<std::string> NearestNames(std::string_view word,
                                      const std::vector<std::string>& names) {
  const std::string lower = Lower(word);
  // A third of the word's letters may be wrong, at least one, at most three.
  const std::size_t allowed = std::clamp<std::size_t>(lower.size() / 3, 1, 3);
  std::vector<std::pair<std::size_t, std::string>> near;
  for (const std::string& name : names) {
    const std::string candidate = Lower(name);
    const bool prefix = lower.size() >= 3 && candidate.starts_with(lower);
    // Lengths further apart than the letters allowed are further apart in letters too, and
    // are not measured: a long word costs no more than its length.
    const std::size_t gap =
        std::max(lower.size(), candidate.size()) - std::min(lower.size(), candidate.size());
    std::size_t distance = gap > allowed ? allowed + 1 : EditDistance(lower, candidate);
    if (distance > allowed && prefix) distance = allowed;
    if (distance <= allowed) near.emplace_back(distance, name);
  }
  std::sort(near.begin(), near.end());
  std::vector<std::string> nearest;
  for (std::size_t i = 0; i < near.size() && i < kMostSuggestions; ++i)
    nearest.push_back(near[i].second);
  return nearest;
}

std::string DidYouMean(std::string_view word, const std::vector<std::string>& names) {
  const std::vector<std::string> nearest = NearestNames(word, names);
  if (nearest.empty()) return {};
  std::string text = " (did you mean ";
  for (std::size_t i = 0; i < nearest.size(); ++i)
    text += (i == 0 ? "" : i + 1 == nearest.size() ? " or " : ", ") + nearest[i];
  return text + "?)";
}

}  // namespace vorpex_tool
