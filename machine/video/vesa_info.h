// The 4F00h and 4F01h blocks as this card fills them, built from the named fields of the
// published layout; the VESA BIOS stores them and the card-dump reader compares against them.
#pragma once

#include <array>
#include <cstdint>

#include "machine/video/adapter_profile.h"
#include "platform/core/vesa_blocks.h"

namespace pc {

using InfoBlock = std::array<uint8_t, vesa::kInfoBytesVbe2>;
using ModeInfoBlock = std::array<uint8_t, vesa::kModeInfoBytes>;

struct FarPointer {
  uint16_t segment = 0;
  uint16_t offset = 0;
};

// The 4F00h block (512 bytes; a card before 2.0 fills only the first 256) with its mode list
// at modeList; the OEM strings lie in the video ROM.
InfoBlock ControllerBlock(const AdapterProfile& profile, FarPointer modeList);

// The 4F01h block of one of the card's modes.
ModeInfoBlock ModeBlock(const AdapterProfile& profile, const CardMode& card);

// Whether a byte of the 4F00h (4F01h) block belongs to a far pointer: those point at this
// card's own strings, list and routine, whatever card a dump came from.
bool InInfoPointer(uint16_t offset);
bool InModePointer(uint16_t offset);

}  // namespace pc
