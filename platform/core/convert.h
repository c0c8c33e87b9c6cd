// Whole-number conversions of the program's reals.
//
// Every conversion rounds to the nearest integer, ties to the even one, in one rounding
// instruction (the build uses -fno-math-errno so std::llrint is inlined). A value outside the
// target range, or NaN, gives the x86 "integer indefinite": the most negative value of the type.
#pragma once

#include <cmath>
#include <cstdint>
#include <limits>

namespace pc {

inline int16_t ToInt16(double v) {
  const long long r = std::llrint(v);
  if (r < -32768 || r > 32767) return std::numeric_limits<int16_t>::min();
  return static_cast<int16_t>(r);
}

// Rounded to 64 bits first, the range is checked on the integer: no comparisons of reals on the
// pixel path. NaN and values beyond 64 bits give the 64-bit indefinite, which is out of range.
inline int32_t ToInt32(double v) {
  static_assert(sizeof(long long) == 8, "std::llrint rounds to 64 bits");
  const long long r = std::llrint(v);
  if (r < std::numeric_limits<int32_t>::min() || r > std::numeric_limits<int32_t>::max())
    return std::numeric_limits<int32_t>::min();
  return static_cast<int32_t>(r);
}

// Largest integer not above v, as a 32-bit integer (indefinite outside the range).
inline int32_t FloorToInt32(double v) {
  return ToInt32(std::floor(v));
}

// Narrowing of an integer to 16 bits as the machine's registers do: keep the low 16 bits.
constexpr uint16_t LowWord(int64_t v) {
  return static_cast<uint16_t>(v & 0xFFFF);
}

// A 16-bit value read as unsigned (a negative segment -1 is FFFFh).
constexpr uint32_t Unsigned16(int32_t v) {
  return static_cast<uint32_t>(v) & 0xFFFF;
}

}  // namespace pc
