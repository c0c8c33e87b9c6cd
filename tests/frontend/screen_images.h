// Small screen pictures for the front-end tests.
#pragma once

#include <cstdint>
#include <vector>

#include "frontend/screen_image.h"

namespace testing_support {

// A picture of the given width from its pixels (0xRRGGBB), row after row.
inline pc::ScreenImage Image(uint32_t width, std::vector<uint32_t> pixels) {
  pc::ScreenImage image;
  image.width = width;
  image.height = static_cast<uint32_t>(pixels.size() / width);
  image.pixels = std::move(pixels);
  return image;
}

}  // namespace testing_support
