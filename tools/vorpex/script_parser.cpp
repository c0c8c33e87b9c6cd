/*
 * Turns script text into values and values back into text. SplitLine cuts a line into tokens
 * without interpreting the bare words; the Parse functions read such a word later, once the caller
 * knows which type it wants, and answer false where SplitLine throws a ScriptError. HexText and
 * QuoteString go the other way. No state is kept between calls.
 */
#include "tools/vorpex/script_parser.h"

#include <cctype>
#include <charconv>
#include <type_traits>

#include "platform/core/cp437.h"
#include "platform/core/number_text.h"
#include "tools/vorpex/script_error.h"

namespace vorpex_tool {

namespace {

constexpr char kHexDigits[] = "0123456789ABCDEF";

bool IsBlank(char c) {
  return c == ' ' || c == '\t' || c == '\r';
}

int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// Reads a quoted string starting after its opening quote; returns the position after the
// closing quote. The text between escapes is UTF-8 and becomes code page 437 as the console
// turns typed text into it; \xNN is the byte NN as it stands.
std::size_t ReadString(std::string_view line, std::size_t at, std::string& text) {
  // Plain characters are collected and converted in runs, since a UTF-8 character may span several
  // bytes. A \xNN byte must bypass the conversion, so the run before it is flushed first to keep
  // the order.
  std::string utf8;
  const auto flush = [&] {
    text += pc::Utf8ToCp437(utf8);
    utf8.clear();
  };
  while (at < line.size()) {
    const char c = line[at++];
    if (c == '"') {
      flush();
      return at;
    }
    if (c != '\\') {
      utf8.push_back(c);
      continue;
    }
    if (at >= line.size()) break;
    const char e = line[at++];
    if (e == '"' || e == '\\') {
      utf8.push_back(e);
    } else if (e == 'x' && at + 1 < line.size() && HexDigit(line[at]) >= 0 &&
               HexDigit(line[at + 1]) >= 0) {
      flush();
      text.push_back(static_cast<char>(HexDigit(line[at]) * 16 + HexDigit(line[at + 1])));
      at += 2;
    } else {
      throw ScriptError("bad escape in a string: use \\\", \\\\ or \\x with two hex digits");
    }
  }
  throw ScriptError("string without its closing quote");
}

// Splits off a leading minus; false when nothing is left.
bool Sign(std::string_view& word, bool& negative) {
  negative = !word.empty() && word.front() == '-';
  if (negative) word.remove_prefix(1);
  return !word.empty();
}

bool IsHex(std::string_view word) {
  return word.size() > 2 && word[0] == '0' && (word[1] == 'x' || word[1] == 'X');
}

bool ParseHex(std::string_view digits, int64_t& value) {
  // Fifteen digits are 60 bits, so the value fits int64_t and can be negated without overflow.
  // Leading zeros count towards the limit too.
  if (digits.size() > 15) return false;
  value = 0;
  for (char c : digits) {
    const int d = HexDigit(c);
    if (d < 0) return false;
    value = value * 16 + d;
  }
  return true;
}

template <typename T>
bool ParseDecimal(std::string_view word, T& value) {
  // Sign has already taken one minus off. from_chars would accept another, and --5 would then be
  // read as 5, so the first character must be a digit or a point.
  if (word.empty() || !(std::isdigit(static_cast<unsigned char>(word[0])) || word[0] == '.'))
    return false;
  const char* last = word.data() + word.size();
  std::from_chars_result result;
  if constexpr (std::is_floating_point_v<T>) {
    result = pc::portable::ReadReal(word.data(), last, value);
  } else {
    result = std::from_chars(word.data(), last, value);
  }
  // The whole word must be used up: 12abc stops at the a and is refused, as is 1.5 read as an
  // integer.
  return result.ec == std::errc() && result.ptr == last;
}

}  // namespace

std::vector<Token> SplitLine(std::string_view line) {
  std::vector<Token> tokens;
  std::size_t at = 0;
  while (at < line.size()) {
    if (IsBlank(line[at])) {
      ++at;
      continue;
    }
    if (line[at] == '#') break;
    Token token;
    if (line[at] == '"') {
      token.quoted = true;
      at = ReadString(line, at + 1, token.text);
      if (at < line.size() && !IsBlank(line[at]) && line[at] != '#')
        throw ScriptError("a string must be followed by a blank");
    } else {
      // A quote ends a bare word without a blank, so ab"cd" gives two tokens, whereas "ab"cd is
      // refused above.
      while (at < line.size() && !IsBlank(line[at]) && line[at] != '#' && line[at] != '"')
        token.text.push_back(line[at++]);
    }
    tokens.push_back(std::move(token));
  }
  return tokens;
}

bool ParseInteger(std::string_view word, int64_t& value) {
  bool negative = false;
  if (!Sign(word, negative)) return false;
  const bool ok = IsHex(word) ? ParseHex(word.substr(2), value) : ParseDecimal(word, value);
  if (ok && negative) value = -value;
  return ok;
}

bool ParseWord(std::string_view word, int16_t& value) {
  int64_t v = 0;
  if (!ParseInteger(word, v)) return false;
  // The word still has its sign here, so only an unsigned 0x form is taken as a bit pattern:
  // 0xFFFF becomes 65535 - 65536 = -1, while 65535 and -0xFFFF fail the range check below.
  if (IsHex(word) && v > 0x7FFF && v <= 0xFFFF) v -= 0x10000;
  if (v < -0x8000 || v > 0x7FFF) return false;
  value = static_cast<int16_t>(v);
  return true;
}

bool ParseReal(std::string_view word, float& value) {
  bool negative = false;
  std::string_view digits = word;
  if (!Sign(digits, negative)) return false;
  if (IsHex(digits)) {
    int64_t whole = 0;
    if (!ParseHex(digits.substr(2), whole)) return false;
    value = static_cast<float>(negative ? -whole : whole);
    return true;
  }
  if (!ParseDecimal(digits, value)) return false;
  if (negative) value = -value;
  return true;
}

std::string HexText(uint32_t value, int digits) {
  std::string text;
  // Runs until both the value and the digit count are used up, so 0x1A gives 001A for four digits
  // and 1A, uncut, for one.
  for (; value != 0 || digits > 0; value >>= 4, --digits)
    text.insert(text.begin(), kHexDigits[value & 15]);
  return text;
}

std::string QuoteString(std::string_view text) {
  std::string quoted = "\"";
  for (char c : text) {
    const auto u = static_cast<unsigned char>(c);
    if (c == '"' || c == '\\') {
      quoted += '\\';
      quoted += c;
    } else if (u < 0x20 || u >= 0x7F) {
      // Bytes from 7Fh up are escaped because SplitLine would take them for UTF-8; as \xNN they
      // are read back unchanged.
      quoted += "\\x";
      quoted += kHexDigits[u >> 4];
      quoted += kHexDigits[u & 15];
    } else {
      quoted += c;
    }
  }
  return quoted + "\"";
}

}  // namespace vorpex_tool
