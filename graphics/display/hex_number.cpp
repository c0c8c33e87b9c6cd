/*
 * Folds hexadecimal digits into a 16-bit value, so 12345 ends as 2345h.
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
  // Empty or blank text gives npos, which fails the loop's bound and leaves 0.
  std::size_t at = text.find_first_not_of(' ');
  uint16_t value = 0;
  for (; at < text.size() && HexDigit(text[at]) >= 0; ++at)
    value = static_cast<uint16_t>(value * 16 + HexDigit(text[at]));
  return value;
}

}  // namespace vorpex
