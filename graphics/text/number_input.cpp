#include <charconv>
#include <cmath>
#include <limits>
#include <string>

#include "graphics/display/text_cursor.h"
#include "graphics/text/text_input.h"
#include "graphics/text/text_output.h"
#include "platform/core/number_text.h"
#include "platform/host_services.h"
#include "platform/platform.h"

namespace vorpex {

namespace {

constexpr char kEnter = 13;
constexpr char kBackspace = 8;

bool IsDigit(char c) {
  return c >= '0' && c <= '9';
}

// The longest start of s that reads as digits with an optional "." and an optional exponent
// (a letter E or e, an optional sign, at least one digit).
std::string_view NumberPrefix(std::string_view s) {
  size_t i = 0;
  while (i < s.size() && IsDigit(s[i])) ++i;
  if (i < s.size() && s[i] == '.') {
    ++i;
    while (i < s.size() && IsDigit(s[i])) ++i;
  }
  if (i < s.size() && (s[i] == 'E' || s[i] == 'e')) {
    size_t j = i + 1;
    if (j < s.size() && (s[j] == '+' || s[j] == '-')) ++j;
    if (j < s.size() && IsDigit(s[j])) {
      while (j < s.size() && IsDigit(s[j])) ++j;
      i = j;
    }
  }
  return s.substr(0, i);
}

// The value of text as a decimal number, read up to the first character that does not fit;
// no number at all reads as 0. A magnitude too large for single precision gives infinity.
float NumberValue(std::string_view text) {
  float sign = 1;
  if (!text.empty() && (text[0] == '+' || text[0] == '-')) {
    if (text[0] == '-') sign = -1;
    text.remove_prefix(1);
  }
  const std::string_view digits = NumberPrefix(text);
  if (digits.empty() || digits == ".") return 0;
  double value = 0;
  const auto [end, error] =
      pc::portable::ReadReal(digits.data(), digits.data() + digits.size(), value);
  if (error == std::errc::result_out_of_range) {
    const bool tiny =
        digits.find("E-") != std::string_view::npos || digits.find("e-") != std::string_view::npos;
    return tiny ? 0.0f : sign * std::numeric_limits<float>::infinity();
  }
  if (std::fabs(value) > std::numeric_limits<float>::max()) {
    return sign * std::numeric_limits<float>::infinity();
  }
  return sign * static_cast<float>(value);
}

char UpperCase(char c) {
  return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
}

// The first character of the next key; no key and the space bar both read as a blank.
char PollKey() {
  const std::string key = pc::PollKey();
  return key.empty() ? ' ' : key[0];
}

}  // namespace

void InputNumber(std::string_view prompt, float& value) {
  PrintText(std::string(prompt) + ";");
  float row = 0;
  float startCol = 0;
  GetTextCursor(row, startCol);
  float curCol = startCol;
  std::string text;
  bool pointSeen = false;
  bool expSeen = false;

  for (;;) {
    const char key = PollKey();
    if (key == ' ') continue;
    if (key == kEnter) break;
    if (UpperCase(key) == 'E') {
      if (expSeen || curCol == startCol) continue;
      if (text[0] == '.' && curCol == startCol + 1) continue;
      expSeen = true;
    } else if (key == kBackspace) {
      if (curCol == startCol || text.empty()) continue;
      curCol -= 1;
      const char erased = UpperCase(text.back());
      if (erased == 'E') expSeen = false;
      if (erased == '.') pointSeen = false;
      text.pop_back();
      SetTextCursor(row, curCol);
      PrintText(" ;");
      SetTextCursor(row, curCol);
      continue;
    } else if (key == '.') {
      if (pointSeen || expSeen) continue;
      pointSeen = true;
    } else if (!IsDigit(key) && key != '-' && key != '+') {
      continue;
    }
    curCol += 1;
    PrintText(std::string(1, key) + ";");
    text += key;
  }
  value = NumberValue(text);
  SetTextCursor(row + 1, 1);
}

}  // namespace vorpex
