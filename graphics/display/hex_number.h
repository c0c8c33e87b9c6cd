// Hexadecimal mode numbers as the environment override and the user's answer give them.
#pragma once

#include <cstdint>
#include <string_view>

namespace vorpex {

// Leading blanks skipped, then hexadecimal digits up to the first other character; no digit
// gives 0. The value is kept to the low 16 bits, the width of a mode register.
uint16_t ParseHexNumber(std::string_view text);

}  // namespace vorpex
