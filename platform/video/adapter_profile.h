// Adapter profiles: what the emulated card reports through its VESA BIOS and how its memory
// windows behave. Several ship as data; a user describes another card in a profile file.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace pc {

// VESA window attribute bits.
inline constexpr uint8_t kWindowSupported = 0x01;
inline constexpr uint8_t kWindowReadable = 0x02;
inline constexpr uint8_t kWindowWritable = 0x04;

struct AdapterProfile {
  std::string name;          // the name VORPEX_ADAPTER selects it by
  bool vesa = true;          // false: no VESA BIOS, 4Fxxh calls are not answered
  uint8_t versionMajor = 2;  // VESA version reported by 4F00h
  uint8_t versionMinor = 0;
  uint32_t vram_kb = 4096;                                                 // video memory
  uint8_t windowA = kWindowSupported | kWindowReadable | kWindowWritable;  // attribute bits
  uint8_t windowB = 0;
  uint16_t granularity_kb = 64;  // window positions are in these units
  uint16_t windowSize_kb = 64;   // bytes each window shows
  uint16_t windowASegment = 0xA000;
  uint16_t windowBSegment = 0xA000;
  bool modeListInInfoBlock = false;  // the mode list lies in the reserved part of the 4F00h block
  std::string oem = "VORPEX EMULATED SVGA";  // OEM string of 4F00h
  std::vector<uint16_t> modes;               // the VESA mode list, in the order 4F00h reports it
  std::vector<uint16_t> noBiosOutput;        // modes whose attribute bit 2 (BIOS output) is clear

  uint32_t vramBytes() const { return vram_kb * 1024u; }
  // Before version 1.2 resolutions of text modes are given in pixels and the double-scanned
  // BIOS modes report twice their height.
  bool reportsOldResolutions() const { return versionMajor == 1 && versionMinor < 2; }
};

// The profiles that ship: "a" (default) to "f"; see README.md.
const std::vector<AdapterProfile>& BuiltInProfiles();

// The profile that a VORPEX_ADAPTER value names: a built-in name, or else a path to a profile
// file. Throws std::runtime_error with a readable message for an unknown name or a bad file.
AdapterProfile LoadAdapterProfile(std::string_view nameOrPath);

// Parses the text of a profile file; `source` names it in error messages.
AdapterProfile ParseAdapterProfile(std::string_view text, std::string_view source);

}  // namespace pc
