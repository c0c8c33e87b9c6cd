// Pictures for terminals that show them: scaled by a whole factor to fit the terminal, then
// encoded as Sixel (through libsixel) or in the kitty graphics protocol.
#pragma once

#include <cstdint>
#include <string>

#include "frontend/screen_image.h"

namespace pc {

// A whole factor: each pixel repeated up x up times, or each down x down block made one pixel.
struct PictureScale {
  uint32_t up = 1;
  uint32_t down = 1;
  friend bool operator==(const PictureScale&, const PictureScale&) = default;
};

// The scale that fits a width x height picture into areaWidth x areaHeight: the largest whole
// magnification that fits, else the smallest whole shrink that does.
PictureScale FitPicture(uint32_t width, uint32_t height, uint32_t areaWidth, uint32_t areaHeight);

// The picture at that scale; a shrunk pixel is the rounded mean of its block, and a block
// that the picture's edge cuts short is left out.
ScreenImage ScalePicture(const ScreenImage& image, PictureScale scale);

// The picture as one Sixel image (DCS ... ST) in the picture's own colours when it has at most
// 256 of them, else in 256 that libsixel chooses. Empty when this build has no libsixel.
std::string SixelPicture(const ScreenImage& image);

// The picture in the kitty graphics protocol: 24-bit pixels in base64 chunks, shown at the
// cursor, the terminal asked to send no answer.
std::string KittyPicture(const ScreenImage& image);

// True when this build can make Sixel images.
bool HaveSixel();

}  // namespace pc
