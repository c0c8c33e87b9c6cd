// Hexadecimal mode numbers as the environment override and the user's answer give them.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace vorpex {

// Leading blanks skipped, then hexadecimal digits up to the first other character; no digit
// gives 0. The value is kept to the low 16 bits, the width of a mode register.
uint16_t ParseHexNumber(std::string_view text);

// The whole text as a 16-bit hexadecimal number: blanks around it allowed, 0x before it
// allowed, 1 to 4 digits once leading zeros are dropped; nothing otherwise.
std::optional<uint16_t> ParseExactHexNumber(std::string_view text);

}  // namespace vorpex
