// How a mode lies in video memory, worked out once at mode set: the card's storage keeps one
// byte per pixel for planar modes, two bytes per cell for text, the hardware's bytes otherwise.
#pragma once

#include <cstdint>
#include <string>

#include "machine/video/mode_table.h"

namespace pc {

struct ModeLayout {
  uint32_t bytesPerScanLine = 0;  // as the hardware counts them (a plane's bytes when planar)
  uint32_t pageBytes = 0;         // VRAM bytes of one display page, all planes
  uint32_t pictures = 0;          // whole pages that fit in video memory (text: the buffer)
  uint8_t pages = 0;              // display pages the BIOS offers (at most 8); 0: does not fit
  uint32_t cpuBytes = 0;          // bytes the CPU can address through the windows
  uint32_t pixelBytes = 0;        // storage bytes per pixel (text: per cell)
  uint32_t lineStride = 0;        // storage bytes per scan line (text: per row of cells)
  uint32_t pageStride = 0;        // storage bytes between the starts of two pages
};

// The text buffer at B800h: 32 KiB.
inline constexpr uint32_t kTextBufferBytes = 0x8000;

ModeLayout LayOutMode(const VideoMode& mode, uint32_t vramBytes);

// Why the card cannot show this mode, or "" when it can: pictures of 1 to 4096 pixels each way
// (text: 1 to 255 columns and rows), planar widths of whole bytes, cells of a ROM font, and
// scan lines no shorter than their pixels.
std::string ModeProblem(const VideoMode& mode);

}  // namespace pc
