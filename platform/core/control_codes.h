// The control characters that the console, the keyboard and teletype output act on.
#pragma once

#include <cstdint>

namespace pc {

inline constexpr uint8_t kBell = 0x07;
inline constexpr uint8_t kBackspace = 0x08;
inline constexpr uint8_t kLineFeed = 0x0A;
inline constexpr uint8_t kCarriageReturn = 0x0D;
inline constexpr uint8_t kEscape = 0x1B;

// The characters that teletype output acts on instead of drawing.
constexpr bool IsTeletypeControl(uint8_t c) {
  return c == kBell || c == kBackspace || c == kLineFeed || c == kCarriageReturn;
}

}  // namespace pc
