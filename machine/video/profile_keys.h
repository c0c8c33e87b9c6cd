// The keys of a profile file, as tables: each key's name, how a value sets it, how a profile's
// value is written back (profile files made by vorpex-cardimport), and what it means. Card keys
// set the card, window keys its windows (or one mode's), mode keys ("mode NUMBER KEY") a mode.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "machine/video/adapter_profile.h"

namespace pc {

// The line being read, for values and error messages ("SOURCE:LINE: what").
class ProfileLine {
 public:
  ProfileLine(std::string_view source, int line) : source_(source), line_(line) {}
  [[noreturn]] void fail(const std::string& what) const;
  // A whole number in the given base, within [low, high]; anything else fails.
  uint32_t number(std::string_view value, int base, uint32_t low, uint32_t high) const;
  // Hexadecimal mode numbers in their order; repeats are kept.
  std::vector<uint16_t> modeList(std::string_view value) const;
  int line() const { return line_; }

 private:
  std::string_view source_;
  int line_;
};

template <class Target>
struct ProfileKey {
  std::string_view name;
  void (*set)(const ProfileLine&, Target&, std::string_view value);
  std::string (*get)(const AdapterProfile&, const Target&);  // null: not written back
  std::string_view comment;
};

std::span<const ProfileKey<AdapterProfile>> CardKeys();
std::span<const ProfileKey<WindowLayout>> WindowKeys();
std::span<const ProfileKey<CardMode>> ModeKeys();

// "mode NUMBER block = OFFSET BYTE...": a mode the card lists with this 4F01h block (the rest
// zero) but cannot set; it takes no other mode keys.
inline constexpr std::string_view kListedBlockKey = "block";

// Memory-model names of the mode key "model".
std::string_view ModelName(ModeKind kind);

// "OFF HH HH ..." in hexadecimal: bytes of a block of this size from offset OFF on.
void ReadBlockBytes(const ProfileLine& line, std::string_view value, uint16_t blockSize,
                    BlockBytes& into);
// Runs of consecutive bytes, in that notation, at most 16 bytes each.
std::vector<std::string> BlockBytesText(const BlockBytes& bytes);

}  // namespace pc
