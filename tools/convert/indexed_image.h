// A picture of palette indexes with the palette it is seen through.
#pragma once

#include <array>
#include <cstdint>
#include <stdexcept>
#include <string>
#include <vector>

namespace convert {

using Rgb = std::array<uint8_t, 3>;  // red, green, blue, 0..255

struct IndexedImage {
  int32_t width = 0;
  int32_t height = 0;
  int colours = 256;            // 256 (one byte a pixel) or 16 (four bit planes)
  std::vector<uint8_t> pixels;  // width x height indexes, rows top to bottom
};

// A file that cannot be read or written as asked; the message says what is wrong.
class ConvertError : public std::runtime_error {
 public:
  explicit ConvertError(const std::string& message) : std::runtime_error(message) {}
};

}  // namespace convert
