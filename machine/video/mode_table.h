// The display modes the card knows: BIOS modes and VESA modes, as data.
#pragma once

#include <array>
#include <cstdint>
#include <span>

namespace pc {

// How a mode keeps its picture in video memory.
enum class ModeKind : uint8_t {
  kText,       // character and attribute bytes per cell
  kPlanar16,   // 16 colours in four planes, eight pixels per byte of a plane
  kPacked256,  // one byte per pixel
  kDirect15,   // two bytes per pixel, 1:5:5:5
  kDirect16,   // two bytes per pixel, 5:6:5
  kDirect24,   // three bytes per pixel: blue, green, red
  kDirect32,   // four bytes per pixel: blue, green, red, unused
};

// Where the colours lie in a direct-colour pixel: mask size and lowest bit of each component.
struct ColourFields {
  uint8_t redSize, redPosition, greenSize, greenPosition, blueSize, bluePosition, reservedSize,
      reservedPosition;
  friend bool operator==(const ColourFields&, const ColourFields&) = default;
};

struct VideoMode {
  uint16_t number;     // BIOS mode (below 100h) or VESA mode number
  ModeKind kind;       // memory layout
  uint16_t width_px;   // picture width in pixels (text: columns x 8)
  uint16_t height_px;  // picture height in scan lines (text: rows x character height)
  uint8_t charHeight;  // scan lines per character cell of the mode's font
  // Bytes from one scan line (text: row of cells; planar: in one plane) to the next, when the
  // card leaves more than the picture needs; 0: no more.
  uint16_t bytesPerLine = 0;

  bool isText() const { return kind == ModeKind::kText; }
  bool isVesa() const { return number >= 0x100; }
  bool isDirect() const { return kind >= ModeKind::kDirect15; }
  uint16_t columns() const { return static_cast<uint16_t>(width_px / 8); }
  uint16_t rows() const { return static_cast<uint16_t>(height_px / charHeight); }
  uint8_t bitsPerPixel() const;       // 4 for text and planar modes, else 8, 15, 16, 24 or 32
  uint8_t planes() const;             // 4 for text and planar modes, else 1
  uint8_t pixelBytes() const;         // bytes of one pixel as the CPU sees them (not planar)
  ColourFields colourFields() const;  // direct colour; zero for the other kinds
};

// Every mode of the table, BIOS modes first.
std::span<const VideoMode> AllVideoModes();

}  // namespace pc
