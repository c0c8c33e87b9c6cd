// The VESA mode-information block (function 4F01h) as mode setting and discovery read it.
#pragma once

#include <cstdint>

#include "graphics/display/scratch_buffer.h"

namespace vorpex::vesa {

inline constexpr uint16_t kModeInfoBytes = 256;

// Offsets of the fields read in the block.
inline constexpr uint16_t kModeAttributes = 0;     // word
inline constexpr uint16_t kWindowAAttributes = 2;  // byte
inline constexpr uint16_t kWindowBAttributes = 3;  // byte
inline constexpr uint16_t kGranularityKb = 4;      // word
inline constexpr uint16_t kWindowASegment = 8;     // word
inline constexpr uint16_t kWindowBSegment = 10;    // word
inline constexpr uint16_t kWidth = 18;             // word: pixels (or characters)
inline constexpr uint16_t kHeight = 20;            // word
inline constexpr uint16_t kCellWidth = 22;         // byte
inline constexpr uint16_t kCellHeight = 23;        // byte
inline constexpr uint16_t kPlanes = 24;            // byte
inline constexpr uint16_t kBitsPerPixel = 25;      // byte

// Mode attribute bits.
inline constexpr uint16_t kModeSupported = 0x01;
inline constexpr uint16_t kModeOptionalInfo = 0x02;
inline constexpr uint16_t kModeBiosOutput = 0x04;
inline constexpr uint16_t kModeGraphics = 0x10;

// Window attribute bits.
inline constexpr uint8_t kWindowSupported = 0x01;
inline constexpr uint8_t kWindowReadable = 0x02;
inline constexpr uint8_t kWindowWritable = 0x04;

// Asks for the block of this mode (AX = 4F01h, CX = mode, ES:DI = the buffer).
void RequestModeInfo(uint16_t mode, const ScratchBuffer& into);

}  // namespace vorpex::vesa
