/*
 * Fills the video ROM segment with the signature, a small far-callable routine, NUL-ended strings,
 * the mode list and three fonts, each at a fixed offset from video_rom.h. The mode list writer
 * takes a linear address, so it can also build the list outside the ROM.
 */
#include "machine/video/video_rom.h"

#include <string_view>

#include "machine/video/rom_fonts.h"
#include "platform/core/memory_map.h"

namespace pc {

namespace {

void WriteRomString(Memory& memory, uint16_t offset, std::string_view text) {
  const uint32_t at = Linear(kVideoRomSegment, offset);
  memory.writeRom(at, reinterpret_cast<const uint8_t*>(text.data()),
                  static_cast<uint32_t>(text.size()));
  // A string_view need not end in NUL, so the terminator is written separately.
  const uint8_t nul = 0;
  memory.writeRom(at + static_cast<uint32_t>(text.size()), &nul, 1);
}

}  // namespace

void WriteModeList(Memory& memory, uint32_t address, const AdapterProfile& profile) {
  auto put = [&](uint16_t word) {
    const uint8_t bytes[2] = {static_cast<uint8_t>(word), static_cast<uint8_t>(word >> 8)};
    // The address picks the write path for each word, low byte first in the ROM.
    if (address >= Memory::kRomStart && address < Memory::kRomEnd) {
      memory.writeRom(address, bytes, 2);
    } else {
      memory.write16(address, word);
    }
    address += 2;
  };
  for (uint16_t mode : profile.modes) put(mode);
  put(0xFFFF);
}

void WriteVideoRom(Memory& memory, const AdapterProfile& profile) {
  static constexpr uint8_t kSignature[3] = {0x55, 0xAA, 0x40};  // option ROM of 32 KiB
  memory.writeRom(Linear(kVideoRomSegment, 0), kSignature, 3);
  // PUSH AX; MOV AX, 4F05h; INT 10h; POP AX; RETF
  static constexpr uint8_t kWindowFunction[8] = {0x50, 0xB8, 0x05, 0x4F, 0xCD, 0x10, 0x58, 0xCB};
  memory.writeRom(Linear(kVideoRomSegment, kRomWindowFunction), kWindowFunction, 8);
  WriteRomString(memory, kRomOemString, profile.oem);
  WriteRomString(memory, kRomVendorName, "VORPEX");
  // At most 383 modes fit before the 8x8 font: (400h - 100h) / 2 - 1.
  WriteModeList(memory, Linear(kVideoRomSegment, kRomModeList), profile);
  for (uint8_t height : {8, 14, 16}) {
    const auto glyphs = RomFontGlyphs(height);
    memory.writeRom(Linear(kVideoRomSegment, RomFontOffset(height)), glyphs.data(),
                    static_cast<uint32_t>(glyphs.size()));
  }
}

}  // namespace pc
