// PNG files read back as RGB pixels, for tests of what the machine writes.
#pragma once

#include <cstdint>
#include <filesystem>
#include <vector>

namespace testing_support {

struct Rgb {
  uint8_t r, g, b;
  friend bool operator==(const Rgb&, const Rgb&) = default;
};

struct RgbImage {
  uint32_t width = 0, height = 0;
  std::vector<Rgb> pixels;
  Rgb at(uint32_t x, uint32_t y) const { return pixels[y * width + x]; }
};

// The file's pixels in 8-bit RGB; an empty image when it cannot be read as a PNG.
RgbImage ReadPng(const std::filesystem::path& path);

}  // namespace testing_support
