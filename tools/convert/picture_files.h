// The pictures the converter reads and writes besides image arrays: 8-bit BMP files and PNG.
#pragma once

#include <filesystem>
#include <vector>

#include "tools/convert/indexed_image.h"
#include "tools/convert/palette.h"

namespace convert {

// An uncompressed 8-bit BMP: its indexes and its colour table (256 entries; those it lacks are
// black). Throws ConvertError for any other file.
struct BmpPicture {
  IndexedImage image;
  Palette palette;
};
BmpPicture DecodeBmp(const std::vector<uint8_t>& file);

// The indexes with the palette (up to 256 entries; the table is filled up with black) as an
// uncompressed 8-bit BMP, rows bottom-up. Throws ConvertError.
std::vector<uint8_t> EncodeBmp(const IndexedImage& image, const Palette& palette);

// A PNG of any colour type, as RGB pixels, rows top to bottom. Throws ConvertError.
struct RgbPicture {
  int32_t width = 0;
  int32_t height = 0;
  std::vector<Rgb> pixels;
};
RgbPicture DecodePng(const std::vector<uint8_t>& file);

// The indexes through the palette as an RGB PNG. Throws ConvertError.
void WriteIndexedPng(const IndexedImage& image, const Palette& palette,
                     const std::filesystem::path& path);

}  // namespace convert
