/*
 * Loads a PNG through libpng's simplified interface, sizing the buffer from the header before
 * decoding.
 */
#include "tests/support/png_image.h"

#include <png.h>

namespace testing_support {

RgbImage ReadPng(const std::filesystem::path& path) {
  RgbImage image;
  png_image png{};
  png.version = PNG_IMAGE_VERSION;
  if (!png_image_begin_read_from_file(&png, path.c_str())) return image;
  png.format = PNG_FORMAT_RGB;
  image.width = png.width;
  image.height = png.height;
  // Rgb is three bytes without padding, so libpng can write its packed RGB rows straight into the
  // vector.
  image.pixels.resize(static_cast<std::size_t>(png.width) * png.height);
  if (!png_image_finish_read(&png, nullptr, image.pixels.data(), 0, nullptr)) image = RgbImage{};
  return image;
}

}  // namespace testing_support
