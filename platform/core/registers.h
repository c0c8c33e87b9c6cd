// The register record that software interrupts take and return.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

namespace pc {

// Ten 16-bit registers in the fixed order AX, BX, CX, DX, BP, SI, DI, FLAGS, DS, ES.
struct RegisterSet {
  uint16_t AX = 0;
  uint16_t BX = 0;
  uint16_t CX = 0;
  uint16_t DX = 0;
  uint16_t BP = 0;
  uint16_t SI = 0;
  uint16_t DI = 0;
  uint16_t FLAGS = 0;
  uint16_t DS = 0;
  uint16_t ES = 0;

  friend bool operator==(const RegisterSet&, const RegisterSet&) = default;
};
static_assert(sizeof(RegisterSet) == 20, "ten packed 16-bit registers");

// The registers by name, in the record's order: how traces print them and scripts name them.
struct NamedRegister {
  std::string_view name;
  uint16_t RegisterSet::*field;
};
inline constexpr std::array<NamedRegister, 10> kRegisterNames{{
    {"AX", &RegisterSet::AX},
    {"BX", &RegisterSet::BX},
    {"CX", &RegisterSet::CX},
    {"DX", &RegisterSet::DX},
    {"BP", &RegisterSet::BP},
    {"SI", &RegisterSet::SI},
    {"DI", &RegisterSet::DI},
    {"FLAGS", &RegisterSet::FLAGS},
    {"DS", &RegisterSet::DS},
    {"ES", &RegisterSet::ES},
}};

// FLAGS bits.
inline constexpr uint16_t kCarryFlag = 0x0001;
inline constexpr uint16_t kZeroFlag = 0x0040;

// Byte halves of a 16-bit register.
constexpr uint8_t High(uint16_t r) {
  return static_cast<uint8_t>(r >> 8);
}
constexpr uint8_t Low(uint16_t r) {
  return static_cast<uint8_t>(r & 0xFF);
}
constexpr void SetHigh(uint16_t& r, uint8_t v) {
  r = static_cast<uint16_t>((r & 0x00FF) | (v << 8));
}
constexpr void SetLow(uint16_t& r, uint8_t v) {
  r = static_cast<uint16_t>((r & 0xFF00) | v);
}
constexpr uint16_t Word(uint8_t high, uint8_t low) {
  return static_cast<uint16_t>((high << 8) | low);
}

// A DOS-style result: carry clear on success, carry set and AX = error code on failure.
inline void SetCarry(RegisterSet& r, bool on) {
  r.FLAGS = on ? static_cast<uint16_t>(r.FLAGS | kCarryFlag)
               : static_cast<uint16_t>(r.FLAGS & ~kCarryFlag);
}
inline bool Carry(const RegisterSet& r) {
  return (r.FLAGS & kCarryFlag) != 0;
}

}  // namespace pc
