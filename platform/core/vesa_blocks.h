// The VESA BIOS information blocks as published: the controller block that 4F00h fills and the
// mode block that 4F01h fills. The video BIOS writes them and the library reads them through
// these offsets and bits only. Offsets are in bytes; words and far pointers are little-endian,
// a far pointer being the offset word, then the segment word.
#pragma once

#include <cstdint>

namespace pc::vesa {

// Controller information (4F00h).
inline constexpr uint16_t kInfoBytes = 256;           // before VBE 2.0, or without "VBE2" asked for
inline constexpr uint16_t kInfoBytesVbe2 = 512;       // "VBE2" in the buffer and a 2.0 card
inline constexpr uint16_t kInfoSignature = 0;         // 4 bytes: "VESA" (the caller may put "VBE2")
inline constexpr uint16_t kInfoVersionMinor = 4;      // byte
inline constexpr uint16_t kInfoVersionMajor = 5;      // byte
inline constexpr uint16_t kInfoOemString = 6;         // far pointer to a NUL-ended string
inline constexpr uint16_t kInfoCapabilities = 10;     // 4 bytes; 0: a fixed 6-bit DAC
inline constexpr uint16_t kInfoModeList = 14;         // far pointer to words ended by FFFFh
inline constexpr uint16_t kInfoTotalMemory = 18;      // word: 64 KiB blocks of video memory
inline constexpr uint16_t kInfoOemRevision = 20;      // word (2.0)
inline constexpr uint16_t kInfoVendorName = 22;       // far pointer (2.0)
inline constexpr uint16_t kInfoProductName = 26;      // far pointer (2.0)
inline constexpr uint16_t kInfoProductRevision = 30;  // far pointer (2.0)
inline constexpr uint16_t kInfoReserved = 34;         // free to the BIOS, up to 256
inline constexpr uint16_t kInfoOemData = 256;         // the OEM's own area (2.0), up to 512

// Mode information (4F01h).
inline constexpr uint16_t kModeInfoBytes = 256;
inline constexpr uint16_t kModeAttributes = 0;     // word, bits below
inline constexpr uint16_t kWindowAAttributes = 2;  // byte, window bits below
inline constexpr uint16_t kWindowBAttributes = 3;  // byte
inline constexpr uint16_t kGranularityKb = 4;      // word: window positions are in these units
inline constexpr uint16_t kWindowSizeKb = 6;       // word
inline constexpr uint16_t kWindowASegment = 8;     // word
inline constexpr uint16_t kWindowBSegment = 10;    // word
inline constexpr uint16_t kWindowFunction = 12;    // far pointer: 4F05h by a far call, or 0
inline constexpr uint16_t kBytesPerScanLine = 16;  // word (a plane's bytes in planar modes)
inline constexpr uint16_t kWidth = 18;             // word: pixels (text: characters)
inline constexpr uint16_t kHeight = 20;            // word: scan lines (text: characters)
inline constexpr uint16_t kCellWidth = 22;         // byte: character cell in pixels
inline constexpr uint16_t kCellHeight = 23;        // byte
inline constexpr uint16_t kPlanes = 24;            // byte
inline constexpr uint16_t kBitsPerPixel = 25;      // byte
inline constexpr uint16_t kBanks = 26;             // byte
inline constexpr uint16_t kMemoryModel = 27;       // byte, models below
inline constexpr uint16_t kBankSizeKb = 28;        // byte
inline constexpr uint16_t kImagePages = 29;        // byte: whole pictures that fit, minus one
inline constexpr uint16_t kReservedOne = 30;       // byte: always 1
inline constexpr uint16_t kColourFields = 31;      // 8 bytes: mask size and position of red, green,
                                                   // blue and the reserved bits (direct colour)

// Mode attribute bits.
inline constexpr uint16_t kModeSupported = 0x01;     // the hardware can show it
inline constexpr uint16_t kModeOptionalInfo = 0x02;  // resolution and the fields after it given
inline constexpr uint16_t kModeBiosOutput = 0x04;    // the BIOS text and pixel functions work
inline constexpr uint16_t kModeColour = 0x08;        // clear: monochrome
inline constexpr uint16_t kModeGraphics = 0x10;      // clear: text

// Window attribute bits.
inline constexpr uint8_t kWindowSupported = 0x01;
inline constexpr uint8_t kWindowReadable = 0x02;
inline constexpr uint8_t kWindowWritable = 0x04;
inline constexpr uint8_t kWindowReadWrite = kWindowSupported | kWindowReadable | kWindowWritable;

// Memory models.
inline constexpr uint8_t kModelText = 0x00;
inline constexpr uint8_t kModelPlanar = 0x03;
inline constexpr uint8_t kModelPacked = 0x04;
inline constexpr uint8_t kModelDirect = 0x06;

}  // namespace pc::vesa
