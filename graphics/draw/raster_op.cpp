#include "graphics/draw/raster_op.h"

#include <string>

namespace vorpex {

Action ParseAction(std::string_view word) {
  const auto first = word.find_first_not_of(' ');
  if (first == std::string_view::npos) return Action::kPset;
  const auto last = word.find_last_not_of(' ');
  std::string upper(word.substr(first, last - first + 1));
  for (char& c : upper) {
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  }
  if (upper == "PRESET") return Action::kPreset;
  if (upper == "XOR") return Action::kXor;
  if (upper == "OR") return Action::kOr;
  if (upper == "AND") return Action::kAnd;
  return Action::kPset;
}

}  // namespace vorpex
