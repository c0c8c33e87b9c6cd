// The display modes the card knows: BIOS modes and VESA modes, as data.
#pragma once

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
};

struct VideoMode {
  uint16_t number;     // BIOS mode (below 100h) or VESA mode number
  ModeKind kind;       // memory layout
  uint16_t width_px;   // picture width in pixels (text: columns x 8)
  uint16_t height_px;  // picture height in scan lines (text: rows x character height)
  uint8_t charHeight;  // scan lines per character cell of the mode's font

  bool isText() const { return kind == ModeKind::kText; }
  bool isVesa() const { return number >= 0x100; }
  uint16_t columns() const { return static_cast<uint16_t>(width_px / 8); }
  uint16_t rows() const { return static_cast<uint16_t>(height_px / charHeight); }
  uint8_t bitsPerPixel() const;  // 4 for text and planar modes, else 8, 15 or 16
  uint8_t planes() const;        // 4 for text and planar modes, else 1
};

// Every mode of the table, BIOS modes first.
std::span<const VideoMode> AllVideoModes();
// The mode with this number, or null.
const VideoMode* FindVideoMode(uint16_t number);

}  // namespace pc
