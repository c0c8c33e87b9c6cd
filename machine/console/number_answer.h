// Reading an answer line as numbers, as the console's number input does.
#pragma once

#include <optional>
#include <span>
#include <string_view>
#include <vector>

namespace pc {

enum class NumberKind {
  kReal,     // single precision
  kInteger,  // 16-bit signed, rounded to the nearest, ties to even
};

// The comma-separated numbers of an answer, each converted to its kind, or nothing when the
// answer is not exactly that many numbers of those kinds. A number is an optional sign, digits
// with an optional decimal point, and an optional exponent (E or D); blanks around it are
// allowed. An empty field reads as 0, and so does every number of an empty answer. A number
// outside its kind's range (beyond single precision, or not 16 bits once rounded) does not read.
std::optional<std::vector<double>> ParseNumberAnswer(std::string_view answer,
                                                     std::span<const NumberKind> kinds);

}  // namespace pc
