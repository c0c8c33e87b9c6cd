/*
 * Converts between indexed pictures and image array files, in 256 colours (a byte per pixel) or 16
 * colours (four bit planes per row). A file is a 7-byte header with the image size, then a row
 * length in bits and a row count, then the pixels. Nothing in the file names the colour depth:
 * DecodeImageArray infers it by testing which layout gives the recorded size. EncodeImageArray
 * writes the same layout, so the two must change together.
 */
#include "tools/convert/image_array_codec.h"

#include <string>

#include "graphics/draw/image_buffer.h"

namespace convert {

namespace {

constexpr uint8_t kTypeByte = 0xFD;
constexpr std::size_t kFileHeaderBytes = 7;
constexpr std::size_t kPlanes = 4;

// Low byte first. The caller must make sure that at + 1 lies inside b.
uint16_t Word(const std::vector<uint8_t>& b, std::size_t at) {
  return static_cast<uint16_t>(b[at] | b[at + 1] << 8);
}

void PutWord(std::vector<uint8_t>& b, uint32_t value) {
  b.push_back(static_cast<uint8_t>(value & 0xFF));
  b.push_back(static_cast<uint8_t>(value >> 8 & 0xFF));
}

std::size_t PackedBytes(std::size_t width, std::size_t height) {
  return vorpex::kBufferHeaderBytes + width * height;
}
// A row of pixels is stored as four bit rows, one per plane.
std::size_t PlanarBytes(std::size_t width, std::size_t height) {
  return vorpex::kBufferHeaderBytes +
         height * kPlanes *
             static_cast<std::size_t>(vorpex::BitRowBytes(static_cast<int32_t>(width)));
}

}  // namespace

IndexedImage DecodeImageArray(const std::vector<uint8_t>& file) {
  if (file.size() > kMostFileBytes)
    throw ConvertError("too large: " + std::to_string(file.size()) +
                       " bytes, more than an image array can hold in 1 MiB");
  if (file.size() < kFileHeaderBytes + vorpex::kBufferHeaderBytes)
    throw ConvertError("short file: " + std::to_string(file.size()) +
                       " bytes, less than the 11 of the two headers");
  if (file[0] != kTypeByte || file[3] != 0)
    throw ConvertError("not an image array: it does not start with FDh and has no 00h at byte 3");
  // The size is 24 bits with its high byte first, then a low word: a 320 x 200 picture in 256
  // colours has 64004 bytes (FA04h), stored as 00 04 FA.
  const std::size_t recorded = std::size_t{file[4]} << 16 | Word(file, 5);
  const std::size_t held = file.size() - kFileHeaderBytes;
  if (held < recorded)
    throw ConvertError("short file: the header records " + std::to_string(recorded) +
                       " bytes of image, the file holds " + std::to_string(held));
  if (held > recorded)
    throw ConvertError("the header records " + std::to_string(recorded) +
                       " bytes of image, but the file holds " + std::to_string(held));
  const std::vector<uint8_t> block(file.begin() + kFileHeaderBytes, file.end());
  const std::size_t rowBits = Word(block, 0);
  const std::size_t height = Word(block, 2);
  IndexedImage image;
  image.height = static_cast<int32_t>(height);
  // For a picture with pixels the two layouts cannot both match. With 320 bits and 200 rows, 256
  // colours means 40 pixels a row and 4 + 40 x 200 = 8004 bytes, while 16 colours means 320 pixels
  // a row and about four times as much. This branch relies on IndexedImage starting out with 256
  // colours.
  if (rowBits % 8 == 0 && PackedBytes(rowBits / 8, height) == recorded) {
    image.width = static_cast<int32_t>(rowBits / 8);
  } else if (PlanarBytes(rowBits, height) == recorded) {
    image.width = static_cast<int32_t>(rowBits);
    image.colours = 16;
  } else {
    throw ConvertError("the image header (" + std::to_string(rowBits) + " bits a row, " +
                       std::to_string(height) + " rows) does not fit its " +
                       std::to_string(recorded) + " bytes: neither 256 nor 16 colours");
  }
  if (image.width == 0 || image.height == 0) throw ConvertError("the picture is empty");
  const std::size_t width = static_cast<std::size_t>(image.width);
  // The new pixels are zero, which the plane loop needs because it only sets bits.
  image.pixels.resize(width * height);
  const uint8_t* data = block.data() + vorpex::kBufferHeaderBytes;
  if (image.colours == 256) {
    image.pixels.assign(data, data + width * height);
    return image;
  }
  const std::size_t planeRow = static_cast<std::size_t>(vorpex::BitRowBytes(image.width));
  for (std::size_t y = 0; y < height; ++y)
    for (std::size_t plane = 0; plane < kPlanes; ++plane) {
      // Plane p supplies bit p of the colour, and bit 7 of a byte is the leftmost pixel. Pixel x =
      // 10 is in byte 1, shifted right by 5.
      const uint8_t* bits = data + (y * kPlanes + plane) * planeRow;
      for (std::size_t x = 0; x < width; ++x)
        if (bits[x / 8] >> (7 - x % 8) & 1) image.pixels[y * width + x] |= 1 << plane;
    }
  return image;
}

// The pixels must hold width x height entries. A colour count other than 16 is written as one byte
// per pixel, and in 16 colours just the low four bits of a pixel are kept.
std::vector<uint8_t> EncodeImageArray(const IndexedImage& image) {
  const std::size_t width = static_cast<std::size_t>(image.width);
  const std::size_t height = static_cast<std::size_t>(image.height);
  const bool planar = image.colours == 16;
  const std::size_t size = planar ? PlanarBytes(width, height) : PackedBytes(width, height);
  const std::size_t rowBits = planar ? width : width * 8;
  // The row length must fit a word in bits, so a 256-colour picture can be at most 8191 pixels
  // wide (65528 bits).
  if (kFileHeaderBytes + size > kMostFileBytes || rowBits > 0xFFFF || height > 0xFFFF)
    throw ConvertError("too large: " + std::to_string(width) + " x " + std::to_string(height) +
                       " pixels make more than an image array can hold in 1 MiB");
  std::vector<uint8_t> file = {kTypeByte};
  PutWord(file, kSavedSegment);
  file.push_back(0);
  file.push_back(static_cast<uint8_t>(size >> 16));
  PutWord(file, static_cast<uint32_t>(size & 0xFFFF));
  PutWord(file, static_cast<uint32_t>(rowBits));
  PutWord(file, static_cast<uint32_t>(height));
  if (!planar) {
    file.insert(file.end(), image.pixels.begin(), image.pixels.end());
    return file;
  }
  const std::size_t planeRow = static_cast<std::size_t>(vorpex::BitRowBytes(image.width));
  for (std::size_t y = 0; y < height; ++y)
    for (std::size_t plane = 0; plane < kPlanes; ++plane) {
      // A fresh zeroed row for each plane leaves the unused bits after the last pixel at 0.
      std::vector<uint8_t> bits(planeRow, 0);
      for (std::size_t x = 0; x < width; ++x)
        if (image.pixels[y * width + x] >> plane & 1) bits[x / 8] |= 0x80 >> (x % 8);
      file.insert(file.end(), bits.begin(), bits.end());
    }
  return file;
}

}  // namespace convert
