/*
 * Translates between picture files and pixels in memory: BMP is taken apart and built byte by byte
 * here, while PNG is read with libpng and written by pc::WritePng. Both decoders check the sizes a
 * header claims before they copy or allocate pixels. The functions share no state, and faults
 * found in a file leave as ConvertError, to which the caller can add the file's name.
 */
#include "tools/convert/picture_files.h"

#include <png.h>

#include <cstdint>
#include <cstdlib>
#include <string>

#include "machine/video/screenshot.h"
#include "machine/video/video_adapter.h"
#include "tools/convert/image_array_codec.h"

namespace convert {

namespace {

constexpr std::size_t kBmpFileHeader = 14;
constexpr uint32_t kBmpInfoHeader = 40;
constexpr std::size_t kBmpColours = 256;
// Four bit planes take half a byte a pixel, so 1,048,576 bytes could hold at most 2,097,152
// pixels.
constexpr uint64_t kMostPicturePixels = uint64_t{kMostFileBytes} * 2;

// Little-endian, as BMP stores its numbers. The top byte is widened first because a value of 80h
// or more shifted by 24 does not fit a signed int. The caller must have checked that four bytes
// exist at this offset.
uint32_t U32(const std::vector<uint8_t>& b, std::size_t at) {
  return b[at] | b[at + 1] << 8 | b[at + 2] << 16 | uint32_t{b[at + 3]} << 24;
}
uint16_t U16(const std::vector<uint8_t>& b, std::size_t at) {
  return static_cast<uint16_t>(b[at] | b[at + 1] << 8);
}
// Appends the low byte first: 1078 (436h) becomes 36h 04h 00h 00h.
void Put32(std::vector<uint8_t>& b, uint32_t v) {
  for (int shift = 0; shift < 32; shift += 8) b.push_back(static_cast<uint8_t>(v >> shift));
}
void Put16(std::vector<uint8_t>& b, uint16_t v) {
  b.push_back(static_cast<uint8_t>(v));
  b.push_back(static_cast<uint8_t>(v >> 8));
}

}  // namespace

BmpPicture DecodeBmp(const std::vector<uint8_t>& file) {
  // At least 54 bytes must be there, which covers each fixed offset read below; the last field
  // ends at byte 49.
  if (file.size() < kBmpFileHeader + kBmpInfoHeader || file[0] != 'B' || file[1] != 'M')
    throw ConvertError("not a BMP file, or shorter than its headers");
  const uint32_t dataOffset = U32(file, 10);
  const uint32_t infoSize = U32(file, 14);
  const auto width = static_cast<int32_t>(U32(file, 18));
  // The height is signed because a negative one marks rows stored top to bottom.
  const auto rawHeight = static_cast<int32_t>(U32(file, 22));
  const uint16_t bits = U16(file, 28);
  const uint32_t compression = U32(file, 30);
  uint32_t used = U32(file, 46);
  if (bits != 8 || compression != 0)
    throw ConvertError("only uncompressed 8-bit BMP files are read, not " + std::to_string(bits) +
                       "-bit" + (compression != 0 ? " compressed" : ""));
  // INT32_MIN has no positive counterpart in 32 bits, so it must be refused before std::abs is
  // reached further along this condition.
  if (infoSize < kBmpInfoHeader || width <= 0 || rawHeight == 0 || rawHeight == INT32_MIN ||
      width > 0xFFFF || std::abs(rawHeight) > 0xFFFF)
    throw ConvertError("the BMP header gives no sensible picture size");
  // A count of 0 stands for the full table in this format. A larger one is cut to 256, as a
  // one-byte index reaches no further.
  if (used == 0 || used > kBmpColours) used = kBmpColours;
  const int32_t height = std::abs(rawHeight);
  // Stored rows are padded to a multiple of four bytes: a width of 5 gives a stride of 8.
  const std::size_t stride = (static_cast<std::size_t>(width) + 3) / 4 * 4;
  // The table follows the info header at its declared size, which may be more than 40 bytes.
  const std::size_t tableAt = kBmpFileHeader + infoSize;
  // These two bounds are what permit the unchecked indexing in the loops below, so they must come
  // first.
  if (tableAt + used * 4 > file.size() ||
      dataOffset + stride * static_cast<std::size_t>(height) > file.size())
    throw ConvertError("short file: the BMP header promises more colours or pixels than it holds");
  BmpPicture bmp;
  // Filling to 256 entries lets each pixel byte index the palette, even when the file's table is
  // shorter.
  bmp.palette.assign(kBmpColours, Rgb{0, 0, 0});
  // An entry is stored as blue, green, red and a fourth byte, which is skipped; Rgb wants red
  // first.
  for (std::size_t i = 0; i < used; ++i)
    bmp.palette[i] = {file[tableAt + i * 4 + 2], file[tableAt + i * 4 + 1], file[tableAt + i * 4]};
  bmp.image.width = width;
  bmp.image.height = height;
  for (int32_t y = 0; y < height; ++y) {
    const int32_t stored = rawHeight > 0 ? height - 1 - y : y;  // bottom-up unless negative
    // In a bottom-up file of height 3, y = 0 takes stored row 2. Copying width bytes rather than
    // the stride leaves the padding behind.
    const auto row = file.begin() + dataOffset + static_cast<std::ptrdiff_t>(stride) * stored;
    bmp.image.pixels.insert(bmp.image.pixels.end(), row, row + width);
  }
  return bmp;
}

// Expects image.pixels to hold width x height indexes, since the rows are copied without a check.
std::vector<uint8_t> EncodeBmp(const IndexedImage& image, const Palette& palette) {
  if (palette.size() > kBmpColours) throw ConvertError("a BMP holds at most 256 colours");
  const auto width = static_cast<std::size_t>(image.width);
  const auto height = static_cast<std::size_t>(image.height);
  const std::size_t stride = (width + 3) / 4 * 4;
  // 14 + 40 + 1024 = 1078, whatever the palette's length. A 5 x 2 picture then takes 1078 + 2 x 8
  // = 1094 bytes.
  const std::size_t dataOffset = kBmpFileHeader + kBmpInfoHeader + kBmpColours * 4;
  const std::size_t fileSize = dataOffset + stride * height;
  if (fileSize > UINT32_MAX) throw ConvertError("too large for a BMP");
  std::vector<uint8_t> file = {'B', 'M'};
  file.reserve(fileSize);
  Put32(file, static_cast<uint32_t>(fileSize));
  Put32(file, 0);  // reserved
  Put32(file, static_cast<uint32_t>(dataOffset));
  Put32(file, kBmpInfoHeader);
  Put32(file, static_cast<uint32_t>(width));
  Put32(file, static_cast<uint32_t>(height));              // positive: rows bottom-up
  Put16(file, 1);                                          // planes
  Put16(file, 8);                                          // bits a pixel
  // These six fields bring the info header to its declared 40 bytes: 4 + 4 + 4 + 2 + 2 + 24.
  for (int field = 0; field < 6; ++field) Put32(file, 0);  // uncompressed; sizes, colours: all
  // The table is written at full length because dataOffset counts on it.
  for (std::size_t i = 0; i < kBmpColours; ++i) {
    const Rgb colour = i < palette.size() ? palette[i] : Rgb{0, 0, 0};
    file.insert(file.end(), {colour[2], colour[1], colour[0], 0});
  }
  // Testing before the decrement lets an unsigned y run from height - 1 down to 0 and stop; a
  // height of 0 writes no row.
  for (std::size_t y = height; y-- > 0;) {
    const auto row = image.pixels.begin() + static_cast<std::ptrdiff_t>(y * width);
    file.insert(file.end(), row, row + static_cast<std::ptrdiff_t>(width));
    file.resize(file.size() + stride - width, 0);
  }
  return file;
}

RgbPicture DecodePng(const std::vector<uint8_t>& file) {
  // libpng's simplified reading needs a zeroed structure with the version set before the first
  // call.
  png_image png{};
  png.version = PNG_IMAGE_VERSION;
  if (!png_image_begin_read_from_memory(&png, file.data(), file.size()))
    throw ConvertError(std::string("cannot read the PNG: ") + png.message);
  png.format = PNG_FORMAT_RGB;
  RgbPicture picture;
  picture.width = static_cast<int32_t>(png.width);
  picture.height = static_cast<int32_t>(png.height);
  // More pixels than 16-colour planes fit in an image array are not read at all.
  if (png.width > 0xFFFF || png.height > 0xFFFF ||
      uint64_t{png.width} * png.height > kMostPicturePixels) {
    // The read has begun but png_image_finish_read, which would release libpng's state, is not
    // reached, so it is released here.
    png_image_free(&png);
    throw ConvertError("too large: " + std::to_string(png.width) + " x " +
                       std::to_string(png.height) + " pixels");
  }
  // Rgb is three bytes, so the vector serves as libpng's tightly packed RGB buffer. With no
  // background passed, transparent pixels blend onto the buffer's content, which resize has set to
  // black.
  picture.pixels.resize(static_cast<std::size_t>(png.width) * png.height);
  if (!png_image_finish_read(&png, nullptr, picture.pixels.data(), 0, nullptr))
    throw ConvertError(std::string("cannot read the PNG: ") + png.message);
  return picture;
}

void WriteIndexedPng(const IndexedImage& image, const Palette& palette,
                     const std::filesystem::path& path) {
  pc::Picture picture;
  picture.width = static_cast<uint32_t>(image.width);
  picture.height = static_cast<uint32_t>(image.height);
  picture.rgb.reserve(image.pixels.size() * 3);
  // An index beyond the palette makes at() throw std::out_of_range, which is not a ConvertError.
  for (uint8_t index : image.pixels)
    for (uint8_t component : palette.at(index)) picture.rgb.push_back(component);
  try {
    pc::WritePng(picture, path);
  } catch (const std::runtime_error& e) {
    // Rethrown as ConvertError so that OnFile can put the output's name in front.
    throw ConvertError(e.what());
  }
}

}  // namespace convert
