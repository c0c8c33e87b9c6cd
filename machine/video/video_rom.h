// Where the video BIOS keeps its data in the video ROM at segment C000h.
#pragma once

#include <cstddef>
#include <cstdint>

#include "machine/video/adapter_profile.h"
#include "platform/core/memory.h"

namespace pc {

inline constexpr uint16_t kRomWindowFunction = 0x0010;  // 4F05h by a far call, 8 bytes
inline constexpr uint16_t kRomOemString = 0x0020;       // OEM string of 4F00h, NUL-ended
inline constexpr uint16_t kRomVendorName = 0x00E0;      // vendor, product and revision strings
inline constexpr uint16_t kRomModeList = 0x0100;        // VESA mode list, FFFFh-ended
inline constexpr uint16_t kRomFont8x8 = 0x0400;         // 256 glyphs x 8 bytes
inline constexpr uint16_t kRomFont8x14 = 0x0C00;        // 256 glyphs x 14 bytes
inline constexpr uint16_t kRomFont8x16 = 0x1A00;        // 256 glyphs x 16 bytes

// Modes a list can hold before its FFFFh end: in the ROM up to the first font; in the reserved
// part of the 4F00h information block (offset 34 on), what leaves room for the OEM data.
inline constexpr size_t kRomModeListCapacity = (kRomFont8x8 - kRomModeList) / 2 - 1;
inline constexpr size_t kInfoBlockModeListCapacity = 100;

// The ROM offset of the font with glyphs of this height (8, 14 or 16; others give 8x16).
constexpr uint16_t RomFontOffset(uint8_t height) {
  return height == 8 ? kRomFont8x8 : height == 14 ? kRomFont8x14 : kRomFont8x16;
}

// Writes the ROM: its signature, the window function, the OEM strings, the VESA mode list and the
// fonts.
void WriteVideoRom(Memory& memory, const AdapterProfile& profile);

// Writes the profile's VESA mode list, FFFFh-ended, at this linear address.
void WriteModeList(Memory& memory, uint32_t address, const AdapterProfile& profile);

}  // namespace pc
