// The converter's picture readers: any bytes are a BMP or a PNG read as indexes of the default
// palette, or refused with a reason; a picture read becomes an image array that reads back as
// the same picture, or is refused as too large.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "tools/convert/image_array_codec.h"
#include "tools/convert/palette.h"
#include "tools/convert/picture_indexes.h"

// The first byte chooses the colours (odd: 16 in bit planes), the rest is the file.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  const int colours = (data[0] & 1) != 0 ? 16 : 256;
  const std::vector<uint8_t> bytes(data + 1, data + size);
  const convert::PictureKind kind = convert::KindOf(bytes);
  if (kind != convert::PictureKind::kBmp && kind != convert::PictureKind::kPng) return 0;
  convert::IndexedImage image;
  std::vector<uint8_t> file;
  try {
    image = convert::ReadPictureIndexes(kind, bytes, colours, convert::DefaultPalette(colours));
    file = convert::EncodeImageArray(image);
  } catch (const convert::ConvertError&) {
    return 0;
  }
  const convert::IndexedImage back = convert::DecodeImageArray(file);
  if (back.width != image.width || back.height != image.height || back.colours != image.colours ||
      back.pixels != image.pixels) {
    std::fprintf(stderr, "a %d x %d picture of %d colours reads back as another\n", image.width,
                 image.height, colours);
    std::abort();
  }
  return 0;
}
