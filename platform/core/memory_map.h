// Where things live in the machine's conventional memory and ROM.
#pragma once

#include <cstdint>

namespace pc {

inline constexpr uint16_t kBiosDataSegment = 0x0040;
// Stack of the program and of the machine-code routines it runs (SS:SP at start).
inline constexpr uint16_t kStackSegment = 0x0100;
inline constexpr uint16_t kStackTop = 0xEFFE;
// The program's data segment: strings and small buffers that it hands to services.
inline constexpr uint16_t kDataSegment = 0x1000;
// The far heap for arrays, in paragraphs: segments 2000h up to (not including) A000h, 512 KiB.
inline constexpr uint16_t kFarHeapFirstSegment = 0x2000;
inline constexpr uint16_t kFarHeapEndSegment = 0xA000;
// Video ROM (fonts) and system ROM (interrupt entry points).
inline constexpr uint16_t kVideoRomSegment = 0xC000;
inline constexpr uint16_t kSystemRomSegment = 0xF000;

// BIOS data area bytes (offsets in segment 0040h).
inline constexpr uint16_t kBdaVideoMode = 0x49;        // byte: current BIOS video mode
inline constexpr uint16_t kBdaColumns = 0x4A;          // word: text columns
inline constexpr uint16_t kBdaPageSize = 0x4C;         // word: bytes per video page
inline constexpr uint16_t kBdaPageOffset = 0x4E;       // word: start of the shown page
inline constexpr uint16_t kBdaCursorPositions = 0x50;  // 8 words: column, row per page
inline constexpr uint16_t kBdaCursorShape = 0x60;      // word: end line, start line
inline constexpr uint16_t kBdaActivePage = 0x62;       // byte: shown page
inline constexpr uint16_t kBdaRowsMinusOne = 0x84;     // byte: text rows - 1
inline constexpr uint16_t kBdaCharHeight = 0x85;       // word: character height in scan lines
inline constexpr uint16_t kBdaVideoControl = 0x89;     // byte: VGA flags, bit 3 = keep palette

}  // namespace pc
