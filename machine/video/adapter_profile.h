// Adapter profiles: what the emulated card reports through its VESA BIOS and how its memory
// windows behave. Several ship as data; a user describes another card in a profile file or
// hands over the dump of a real card (card_dump.h).
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "machine/video/mode_table.h"
#include "platform/core/vesa_blocks.h"

namespace pc {

// The memory windows of a graphics mode, as 4F01h reports them and 4F05h moves them.
struct WindowLayout {
  uint8_t attributesA = vesa::kWindowReadWrite;  // window attribute bits
  uint8_t attributesB = 0;
  uint16_t granularity_kb = 64;  // window positions are in these units
  uint16_t size_kb = 64;         // bytes each window shows
  uint16_t segmentA = 0xA000;
  uint16_t segmentB = 0xA000;
  friend bool operator==(const WindowLayout&, const WindowLayout&) = default;
};

// The VGA's own modes: one 64 KiB window at A000h that reads and writes.
inline constexpr WindowLayout kVgaWindows{};

// Bytes of an information block that the card reports as they are, over what it works out:
// offset and value, in order (a later one wins).
using BlockBytes = std::vector<std::pair<uint16_t, uint8_t>>;

// A mode the card can set, and what 4F01h tells about it.
struct CardMode {
  CardMode(const VideoMode& m) : mode(m) {}  // nothing more said than the mode itself

  VideoMode mode;                       // how the card keeps and shows the picture
  std::optional<uint16_t> attributes;   // 4F01h attributes, when not worked out from the mode
  std::optional<uint8_t> bitsPerPixel;  // reported, when not the memory model's
  std::optional<uint8_t> planes;        // reported, when not the memory model's
  std::optional<WindowLayout> windows;  // when not the card's (VESA) or the VGA's (BIOS modes)
  bool windowFunction = false;          // 4F01h gives a far window function in the ROM
  BlockBytes bytes;                     // further bytes of its 4F01h block
};

// A mode the card lists and describes but cannot show (a CGA or 1-bit layout, or any other the
// card does not draw): 4F01h answers with its block as it is, and setting it fails.
struct ListedMode {
  uint16_t number;
  std::array<uint8_t, vesa::kModeInfoBytes> block;
  friend bool operator==(const ListedMode&, const ListedMode&) = default;
};

struct AdapterProfile {
  std::string name;          // the name VORPEX_ADAPTER selects it by
  bool vesa = true;          // false: no VESA BIOS, 4Fxxh calls are not answered
  uint8_t versionMajor = 2;  // VESA version reported by 4F00h
  uint8_t versionMinor = 0;
  uint32_t vram_kb = 4096;           // video memory
  WindowLayout windows;              // of the VESA graphics modes
  bool modeListInInfoBlock = false;  // the mode list lies in the reserved part of the 4F00h block
  std::string oem = "VORPEX EMULATED SVGA";  // OEM string of 4F00h
  std::vector<uint16_t> modes;               // the VESA mode list, in the order 4F00h reports it
  std::vector<uint16_t> noBiosOutput;        // modes whose attribute bit 2 (BIOS output) is clear
  std::vector<CardMode> modeSet;             // every mode the card can set, by number
  std::vector<ListedMode> listedOnly;        // listed modes it cannot set
  BlockBytes infoBytes;                      // further bytes of its 4F00h block

  uint32_t vramBytes() const { return vram_kb * 1024u; }
  // Before version 1.2 resolutions of text modes are given in pixels and the double-scanned
  // BIOS modes report twice their height.
  bool reportsOldResolutions() const { return versionMajor == 1 && versionMinor < 2; }
  const CardMode* findMode(uint16_t number) const;
  CardMode* findMode(uint16_t number);
  const ListedMode* findListedOnly(uint16_t number) const;
  // The windows this mode shows its memory through.
  const WindowLayout& windowsOf(const CardMode& mode) const {
    return mode.windows ? *mode.windows : mode.mode.isVesa() ? windows : kVgaWindows;
  }
};

// The profiles that ship: "a" (default) to "f"; see README.md.
const std::vector<AdapterProfile>& BuiltInProfiles();
// One of them by its name, made on its own: a machine builds only the card it uses. None for
// another name.
std::optional<AdapterProfile> BuiltInProfile(std::string_view name);

// The profile that a VORPEX_ADAPTER value names: a built-in name, or else a path to a profile
// file or a card dump (told apart by its first line). Throws std::runtime_error with a
// readable message for an unknown name or a bad file.
AdapterProfile LoadAdapterProfile(std::string_view nameOrPath);

// Parses the text of a profile file; `source` names it in error messages.
AdapterProfile ParseAdapterProfile(std::string_view text, std::string_view source);

// The card that a file's text describes: a card dump (card_dump.h) or else a profile file.
AdapterProfile ParseAdapterText(std::string_view text, std::string_view source);

}  // namespace pc
