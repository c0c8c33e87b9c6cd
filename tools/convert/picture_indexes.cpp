/*
 * Recognises a file by its first bytes and turns a BMP or PNG into palette indexes. The decoded
 * pixels pass one by one, in row order, through a single PaletteMatcher made for the call.
 */
#include "tools/convert/picture_indexes.h"

#include <cstring>

#include "tools/convert/picture_files.h"

namespace convert {

PictureKind KindOf(const std::vector<uint8_t>& bytes) {
  static constexpr uint8_t kPngSignature[] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
  if (!bytes.empty() && bytes[0] == 0xFD) return PictureKind::kImageArray;
  if (bytes.size() >= 2 && bytes[0] == 'B' && bytes[1] == 'M') return PictureKind::kBmp;
  // The length is tested first so that memcmp stays inside the bytes.
  if (bytes.size() >= sizeof kPngSignature &&
      std::memcmp(bytes.data(), kPngSignature, sizeof kPngSignature) == 0)
    return PictureKind::kPng;
  return PictureKind::kOther;
}

IndexedImage ReadPictureIndexes(PictureKind kind, const std::vector<uint8_t>& bytes, int colours,
                                const Palette& palette) {
  PaletteMatcher matcher(palette);
  IndexedImage image;
  image.colours = colours;
  if (kind == PictureKind::kBmp) {
    const BmpPicture bmp = DecodeBmp(bytes);
    image.width = bmp.image.width;
    image.height = bmp.image.height;
    // Index 7 stays 7 if palette entry 7 has the same colour. DecodeBmp's table has 256 entries,
    // so the lookup stays in range.
    for (uint8_t index : bmp.image.pixels)
      image.pixels.push_back(matcher.match(bmp.palette[index], index));
    return image;
  }
  // A kind other than kBmp is read as a PNG.
  const RgbPicture png = DecodePng(bytes);
  image.width = png.width;
  image.height = png.height;
  for (const Rgb& colour : png.pixels) image.pixels.push_back(matcher.match(colour));
  return image;
}

}  // namespace convert
