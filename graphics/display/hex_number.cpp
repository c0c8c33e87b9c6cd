/*
 * Reads hexadecimal text into 16 bits through one digit test, whose -1 ends the number in the
 * lenient reader and refuses the text in the strict one.
 */
#include "graphics/display/hex_number.h"

namespace vorpex {

namespace {
int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}
}  // namespace

uint16_t ParseHexNumber(std::string_view text) {
  std::size_t at = text.find_first_not_of(' ');
  uint16_t value = 0;
  // Empty or all-blank text leaves at as npos, so the loop is skipped and 0 returned.
  for (; at < text.size() && HexDigit(text[at]) >= 0; ++at)
    value = static_cast<uint16_t>(value * 16 + HexDigit(text[at]));
  return value;
}

std::optional<uint16_t> ParseExactHexNumber(std::string_view text) {
  const std::size_t first = text.find_first_not_of(' ');
  if (first == std::string_view::npos) return std::nullopt;
  text = text.substr(first, text.find_last_not_of(' ') + 1 - first);
  if (text.starts_with("0x") || text.starts_with("0X")) text.remove_prefix(2);
  if (text.empty()) return std::nullopt;
  uint32_t value = 0;
  for (char c : text) {
    if (HexDigit(c) < 0) return std::nullopt;
    value = value * 16 + static_cast<uint32_t>(HexDigit(c));
    // Tested at each digit, so value cannot wrap 32 bits however long the text: 12345 is refused
    // at its fifth digit.
    if (value > 0xFFFF) return std::nullopt;
  }
  return static_cast<uint16_t>(value);
}

}  // namespace vorpex
