#include "platform/core/number_text.h"

#include <cctype>
#include <cerrno>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>

namespace pc::portable {

namespace c_library {

namespace {

// The text std::from_chars reads: an optional '-', then digits with an optional point and
// exponent, or "inf", "infinity", "nan" and "nan(...)"; no blanks, no '+', no hexadecimal.
// Returns its length (0: none).
std::size_t RealTextLength(std::string_view s) {
  std::size_t i = 0;
  if (i < s.size() && s[i] == '-') ++i;
  const auto startsWith = [&](std::string_view word) {
    if (s.size() - i < word.size()) return false;
    for (std::size_t k = 0; k < word.size(); ++k)
      if ((s[i + k] | 0x20) != word[k]) return false;
    return true;
  };
  if (startsWith("infinity")) return i + 8;
  if (startsWith("inf")) return i + 3;
  if (startsWith("nan")) {
    i += 3;
    if (i < s.size() && s[i] == '(') {
      std::size_t k = i + 1;
      while (k < s.size() && (std::isalnum(static_cast<unsigned char>(s[k])) || s[k] == '_')) ++k;
      if (k < s.size() && s[k] == ')') return k + 1;
    }
    return i;
  }
  const auto digit = [&](std::size_t k) { return k < s.size() && s[k] >= '0' && s[k] <= '9'; };
  bool digits = false;
  for (; digit(i); ++i) digits = true;
  if (i < s.size() && s[i] == '.') {
    for (++i; digit(i); ++i) digits = true;
  }
  if (!digits) return 0;
  if (i < s.size() && (s[i] == 'e' || s[i] == 'E')) {
    std::size_t k = i + 1;
    if (k < s.size() && (s[k] == '+' || s[k] == '-')) ++k;
    if (digit(k)) {
      while (digit(k)) ++k;
      i = k;
    }
  }
  return i;
}

template <typename Real>
std::from_chars_result Read(const char* first, const char* last, Real& value) {
  const std::size_t length = RealTextLength(std::string_view(first, last - first));
  if (length == 0) return {first, std::errc::invalid_argument};
  // A NaN's payload is read as text only.
  std::string text(first, length);
  if (const auto open = text.find('('); open != std::string::npos) text.resize(open);
  errno = 0;
  char* end = nullptr;
  Real v = 0;
  if constexpr (sizeof(Real) == sizeof(float)) {
    v = std::strtof(text.c_str(), &end);
  } else {
    v = std::strtod(text.c_str(), &end);
  }
  // Too large, or so small that it rounds to zero: out of range, and the value stays as it was.
  // A subnormal result is a value.
  if (errno == ERANGE && (v == 0 || std::isinf(v)))
    return {first + length, std::errc::result_out_of_range};
  value = v;
  return {first + length, std::errc{}};
}

}  // namespace

std::from_chars_result ReadReal(const char* first, const char* last, double& value) {
  return Read(first, last, value);
}

std::from_chars_result ReadReal(const char* first, const char* last, float& value) {
  return Read(first, last, value);
}

namespace {

// The shortest decimal digits that read back as v (no sign, no point) and the power of ten of
// the first of them.
struct Digits {
  std::string digits;
  int exponent = 0;
};

// For each count of digits from one up: the correctly rounded digits if they read back as v, or
// else the nearer of their neighbours one unit in the last digit away that does (next to a
// power of two the interval that reads back as v is lopsided).
Digits ShortestDigits(float v) {
  for (int precision = 0;; ++precision) {
    char text[32];
    std::snprintf(text, sizeof text, "%.*e", precision, static_cast<double>(v));
    std::string mantissa;
    const char* p = text;
    for (; *p != 'e'; ++p)
      if (*p != '.') mantissa.push_back(*p);
    const int scale = std::atoi(p + 1) - precision;  // the power of ten of the last digit
    const uint64_t rounded = std::stoull(mantissa);
    std::optional<uint64_t> best;
    double bestDistance = 0;
    for (const uint64_t candidate : {rounded, rounded - 1, rounded + 1}) {
      const std::string decimal = std::to_string(candidate) + "e" + std::to_string(scale);
      if (candidate == 0 || std::strtof(decimal.c_str(), nullptr) != v) continue;
      const double distance = std::fabs(std::strtod(decimal.c_str(), nullptr) - v);
      if (!best || distance < bestDistance) best = candidate, bestDistance = distance;
      if (candidate == rounded) break;
    }
    if (!best && precision < 9) continue;
    Digits d;
    d.digits = std::to_string(best.value_or(rounded));
    d.exponent = scale + static_cast<int>(d.digits.size()) - 1;
    while (d.digits.size() > 1 && d.digits.back() == '0') d.digits.pop_back();
    return d;
  }
}

// A whole number longer than its shortest digits is written with all its digits, exactly.
std::string Fixed(const Digits& d, float v) {
  if (d.exponent < 0) return "0." + std::string(-d.exponent - 1, '0') + d.digits;
  const auto whole = static_cast<std::size_t>(d.exponent) + 1;
  if (d.digits.size() <= whole) {
    char text[48];
    std::snprintf(text, sizeof text, "%.0f", static_cast<double>(v));
    return text;
  }
  return d.digits.substr(0, whole) + "." + d.digits.substr(whole);
}

std::string Scientific(const Digits& d) {
  std::string s = d.digits.substr(0, 1);
  if (d.digits.size() > 1) s += "." + d.digits.substr(1);
  const int e = std::abs(d.exponent);
  s += d.exponent < 0 ? "e-" : "e+";
  if (e < 10) s += '0';
  return s + std::to_string(e);
}

}  // namespace

std::to_chars_result WriteShortest(char* first, char* last, float value, std::chars_format format) {
  std::string text;
  if (std::isnan(value) || std::isinf(value)) {
    text = std::isnan(value) ? "nan" : "inf";
  } else if (value == 0) {
    text = "0";
  } else {
    const Digits d = ShortestDigits(std::fabs(value));
    const std::string fixed = Fixed(d, std::fabs(value));
    const std::string scientific = Scientific(d);
    text = format == std::chars_format::fixed || fixed.size() <= scientific.size() ? fixed
                                                                                   : scientific;
  }
  if (std::signbit(value)) text.insert(text.begin(), '-');
  if (static_cast<std::size_t>(last - first) < text.size())
    return {last, std::errc::value_too_large};
  return {std::copy(text.begin(), text.end(), first), std::errc{}};
}

}  // namespace c_library

#if defined(__cpp_lib_to_chars)

std::from_chars_result ReadReal(const char* first, const char* last, double& value) {
  return std::from_chars(first, last, value);
}
std::from_chars_result ReadReal(const char* first, const char* last, float& value) {
  return std::from_chars(first, last, value);
}
std::to_chars_result WriteShortest(char* first, char* last, float value) {
  return std::to_chars(first, last, value);
}
std::to_chars_result WriteShortestFixed(char* first, char* last, float value) {
  return std::to_chars(first, last, value, std::chars_format::fixed);
}

#else

std::from_chars_result ReadReal(const char* first, const char* last, double& value) {
  return c_library::ReadReal(first, last, value);
}
std::from_chars_result ReadReal(const char* first, const char* last, float& value) {
  return c_library::ReadReal(first, last, value);
}
std::to_chars_result WriteShortest(char* first, char* last, float value) {
  return c_library::WriteShortest(first, last, value, std::chars_format::general);
}
std::to_chars_result WriteShortestFixed(char* first, char* last, float value) {
  return c_library::WriteShortest(first, last, value, std::chars_format::fixed);
}

#endif

}  // namespace pc::portable
