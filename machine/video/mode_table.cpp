/*
 * Holds the fixed list of display modes and answers, from a mode's kind alone, how its pixels are
 * coded. LayOutMode takes its storage sizes from pixelBytes, while the other answers describe
 * depth, planes and the place of each colour. A new kind needs a look at each of these functions,
 * because their fallback returns would otherwise answer for it.
 */
#include "machine/video/mode_table.h"

#include <array>

namespace pc {

namespace {

using enum ModeKind;

// number  kind         width  height  char height
constexpr std::array kModes{
    VideoMode{0x003, kText, 640, 400, 16},      // 80 x 25 text
    VideoMode{0x012, kPlanar16, 640, 480, 16},  // VGA 16 colours
    VideoMode{0x013, kPacked256, 320, 200, 8},  // VGA 256 colours
    VideoMode{0x100, kPacked256, 640, 400, 16},
    VideoMode{0x101, kPacked256, 640, 480, 16},
    VideoMode{0x102, kPlanar16, 800, 600, 16},  //
    VideoMode{0x103, kPacked256, 800, 600, 16},
    VideoMode{0x104, kPlanar16, 1024, 768, 16},
    VideoMode{0x105, kPacked256, 1024, 768, 16},
    VideoMode{0x106, kPlanar16, 1280, 1024, 16},
    VideoMode{0x107, kPacked256, 1280, 1024, 16},
    VideoMode{0x108, kText, 640, 480, 8},    // 80 x 60 text
    VideoMode{0x109, kText, 1056, 400, 16},  // 132 x 25 text
    VideoMode{0x10A, kText, 1056, 344, 8},   // 132 x 43 text
    VideoMode{0x10B, kText, 1056, 400, 8},   // 132 x 50 text
    VideoMode{0x10C, kText, 1056, 480, 8},   // 132 x 60 text
    VideoMode{0x10D, kDirect15, 320, 200, 8},
    VideoMode{0x10E, kDirect16, 320, 200, 8},
    VideoMode{0x110, kDirect15, 640, 480, 16},
    VideoMode{0x111, kDirect16, 640, 480, 16},
    VideoMode{0x113, kDirect15, 800, 600, 16},
    VideoMode{0x114, kDirect16, 800, 600, 16},
    VideoMode{0x116, kDirect15, 1024, 768, 16},
    VideoMode{0x117, kDirect16, 1024, 768, 16},
    // 1600 x 1200 has no number in the VESA list; these follow the numbers cards used above 11Bh.
    VideoMode{0x11C, kPacked256, 1600, 1200, 16},
    VideoMode{0x120, kPlanar16, 1600, 1200, 16},
};

}  // namespace

uint8_t VideoMode::bitsPerPixel() const {
  switch (kind) {
    case kText:
    case kPlanar16: return 4;
    case kPacked256: return 8;
    case kDirect15: return 15;
    case kDirect16: return 16;
    case kDirect24: return 24;
    case kDirect32: return 32;
  }
  // Reached only when kind holds a value outside the enumeration.
  return 8;
}

uint8_t VideoMode::planes() const {
  return kind == kText || kind == kPlanar16 ? 4 : 1;
}

// Text answers 2, the character and attribute of a cell; planar falls to 1, the byte per pixel of
// the card's storage. A 320-pixel kDirect15 line thus takes 640 bytes.
uint8_t VideoMode::pixelBytes() const {
  switch (kind) {
    case kText:
    case kDirect15:
    case kDirect16: return 2;
    case kDirect24: return 3;
    case kDirect32: return 4;
    default: return 1;
  }
}

ColourFields VideoMode::colourFields() const {
  switch (kind) {
    // Five bits each at 10, 5 and 0 leave bit 15 as the one reserved bit.
    case kDirect15: return {5, 10, 5, 5, 5, 0, 1, 15};
    case kDirect16: return {5, 11, 6, 5, 5, 0, 0, 0};
    case kDirect24: return {8, 16, 8, 8, 8, 0, 0, 0};
    case kDirect32: return {8, 16, 8, 8, 8, 0, 8, 24};
    default: return {};
  }
}

std::span<const VideoMode> AllVideoModes() {
  // The array has static storage, so the span stays valid for the whole run.
  return kModes;
}

}  // namespace pc
