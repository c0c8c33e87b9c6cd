/*
 * Turns one answer line into numbers, all or none. ParseNumberAnswer cuts the line at commas and
 * hands each field to ReadNumber with the kind at the same position. ReadNumber trims it, has
 * NumberText check and normalise its form, then converts it and checks its range.
 */
#include "machine/console/number_answer.h"

#include <charconv>
#include <cmath>
#include <limits>
#include <string>

#include "platform/core/convert.h"
#include "platform/core/number_text.h"

namespace pc {
namespace {

std::string_view TrimBlanks(std::string_view s) {
  const auto first = s.find_first_not_of(' ');
  if (first == std::string_view::npos) return {};
  return s.substr(first, s.find_last_not_of(' ') - first + 1);
}

bool IsDigit(char c) {
  return c >= '0' && c <= '9';
}

// The field as the text a real is read from ('D' exponents as 'E', no '+' sign), or nothing
// when it is not a number of the accepted form.
std::optional<std::string> NumberText(std::string_view field) {
  std::string text;
  std::size_t i = 0;
  if (i < field.size() && (field[i] == '+' || field[i] == '-')) {
    if (field[i] == '-') text.push_back('-');
    ++i;
  }
  // Shared by the digits before and after the point, so "5." and ".5" pass but "." does not.
  bool digits = false;
  for (; i < field.size() && IsDigit(field[i]); ++i, digits = true) text.push_back(field[i]);
  if (i < field.size() && field[i] == '.') {
    text.push_back('.');
    for (++i; i < field.size() && IsDigit(field[i]); ++i, digits = true) text.push_back(field[i]);
  }
  if (!digits) return std::nullopt;
  if (i < field.size() &&
      (field[i] == 'E' || field[i] == 'e' || field[i] == 'D' || field[i] == 'd')) {
    // "+1.5D3" becomes "1.5e3", which reads as 1500.
    text.push_back('e');
    ++i;
    if (i < field.size() && (field[i] == '+' || field[i] == '-')) text.push_back(field[i++]);
    bool exponentDigits = false;
    for (; i < field.size() && IsDigit(field[i]); ++i, exponentDigits = true)
      text.push_back(field[i]);
    if (!exponentDigits) return std::nullopt;
  }
  // Leftover characters refuse the field, as in "12x" or "1 2".
  if (i != field.size()) return std::nullopt;
  return text;
}

std::optional<double> ReadNumber(std::string_view field, NumberKind kind) {
  field = TrimBlanks(field);
  if (field.empty()) return 0.0;
  const auto text = NumberText(field);
  if (!text) return std::nullopt;
  double value = 0;
  const auto [end, error] = portable::ReadReal(text->data(), text->data() + text->size(), value);
  if (error != std::errc{} || end != text->data() + text->size()) return std::nullopt;
  if (kind == NumberKind::kReal) {
    // Tested before the cast, because converting a double beyond float's range is undefined.
    if (std::fabs(value) > std::numeric_limits<float>::max()) return std::nullopt;
    return static_cast<double>(static_cast<float>(value));
  }
  const double rounded = std::nearbyint(value);
  // The rounded value is tested: 32767.4 gives 32767 and passes, 32767.5 goes to the even 32768
  // and is refused.
  if (rounded < -32768.0 || rounded > 32767.0) return std::nullopt;
  return ToInt16(value);
}

}  // namespace

std::optional<std::vector<double>> ParseNumberAnswer(std::string_view answer,
                                                     std::span<const NumberKind> kinds) {
  if (TrimBlanks(answer).empty()) return std::vector<double>(kinds.size(), 0.0);
  std::vector<double> values;
  for (std::size_t start = 0;;) {
    const std::size_t comma = answer.find(',', start);
    // Without a further comma the count is huge, and substr cuts it to the rest of the line.
    const std::string_view field = answer.substr(start, comma - start);
    // Must come before kinds is indexed: a third field for two kinds would read past its end.
    if (values.size() == kinds.size()) return std::nullopt;
    const auto value = ReadNumber(field, kinds[values.size()]);
    if (!value) return std::nullopt;
    values.push_back(*value);
    if (comma == std::string_view::npos) break;
    start = comma + 1;
  }
  if (values.size() != kinds.size()) return std::nullopt;
  return values;
}

}  // namespace pc
