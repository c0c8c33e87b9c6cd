// Image-array files read and written: both layouts, and the files that are refused.
#include "tools/convert/image_array_codec.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using convert::DecodeImageArray;
using convert::EncodeImageArray;
using convert::IndexedImage;

// The 7-byte file header for a block of size bytes.
std::vector<uint8_t> FileHeader(uint32_t size) {
  // The size is split over three bytes that are not in order: bits 16 and up come first, then the
  // low byte, then the middle one. A size of 10 gives 0, 10, 0 and 0x100000 gives 16, 0, 0.
  return {0xFD,
          0x00,
          0x20,
          0x00,
          static_cast<uint8_t>(size >> 16),
          static_cast<uint8_t>(size & 0xFF),
          static_cast<uint8_t>(size >> 8 & 0xFF)};
}

// The first vector is taken by value and returned longer, so calls can be nested to build a file
// from several parts.
std::vector<uint8_t> Joined(std::vector<uint8_t> a, const std::vector<uint8_t>& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

TEST(ImageArrayCodecTest, PlanarRowsHoldBitZeroToThreeMostSignificantBitLeftmost) {
  // 10 x 1 in 16 colours: colours 0..9; a plane row is two bytes, the last six bits 0.
  const std::vector<uint8_t> block = {
      10,   0,    1, 0,  // 10 bits a plane row, 1 row
      0x55, 0x40,        // bit 0 of 0..9: 0101010101
      0x33, 0x00,        // bit 1:         0011001100
      0x0F, 0x00,        // bit 2:         0000111100
      0x00, 0xC0,        // bit 3:         0000000011
  };
  // No header field gives the number of colours; the size tells the layouts apart. A row of 10
  // bits takes 2 bytes, so one row is 4 + 2 = 6 bytes packed but 4 + 4 x 2 = 12 in planes, and 12
  // is what this header records.
  const std::vector<uint8_t> file = Joined(FileHeader(static_cast<uint32_t>(block.size())), block);
  const IndexedImage image = DecodeImageArray(file);
  EXPECT_EQ(image.colours, 16);
  EXPECT_EQ(image.width, 10);
  EXPECT_EQ(image.height, 1);
  EXPECT_EQ(image.pixels, (std::vector<uint8_t>{0, 1, 2, 3, 4, 5, 6, 7, 8, 9}));
  // Encoding must give the same bytes again, the unused low bits of each plane row included, which
  // have to be 0.
  EXPECT_EQ(EncodeImageArray(image), file);
}

// The colours are left at their default, which is 256. The header counts bits, not pixels: 3
// pixels make 24 bits a row, and 4 + 2 x 3 = 10 bytes is the block.
TEST(ImageArrayCodecTest, PackedPicturesGoBothWays) {
  IndexedImage image;
  image.width = 3;
  image.height = 2;
  image.pixels = {1, 2, 3, 200, 255, 0};
  const std::vector<uint8_t> file = EncodeImageArray(image);
  EXPECT_EQ(file, Joined(FileHeader(10), {24, 0, 2, 0, 1, 2, 3, 200, 255, 0}));
  const IndexedImage back = DecodeImageArray(file);
  EXPECT_EQ(back.colours, 256);
  EXPECT_EQ(back.width, 3);
  EXPECT_EQ(back.pixels, image.pixels);
}

// The header that does not fit asks for 2 bytes in each of 2 rows: 4 + 4 = 8 bytes packed or 4 +
// 16 = 20 in planes, never 6. The file for the size limit is complete but all zeros after its
// header, so the limit has to be checked before the picture is found empty; a block of exactly
// 0x100000 bytes is already refused.
TEST(ImageArrayCodecTest, FilesThatAreNotWholeImageArraysAreRefusedWithTheReason) {
  const std::vector<uint8_t> packed = {16, 0, 1, 0, 7, 7};  // 2 x 1 in 256 colours
  const struct {
    const char* what;
    std::vector<uint8_t> file;
    const char* message;
  } cases[] = {
      {"empty", {}, "short file: 0 bytes"},
      {"cut in the header", {0xFD, 0, 0x20, 0, 0}, "short file"},
      {"cut in the block", Joined(FileHeader(6), {16, 0, 1, 0, 7}),
       "short file: the header records 6 bytes of image, the file holds 5"},
      {"more after the block", Joined(Joined(FileHeader(6), packed), {9}),
       "the header records 6 bytes of image, but the file holds 7"},
      {"another type byte", Joined({0xFC, 0, 0x20, 0, 0, 6, 0}, packed), "not an image array"},
      {"header against size", Joined(FileHeader(6), {16, 0, 2, 0, 7, 7}),
       "the image header (16 bits a row, 2 rows) does not fit its 6 bytes"},
      {"no pixels", Joined(FileHeader(4), {0, 0, 0, 0}), "the picture is empty"},
      {"over 1 MiB", Joined(FileHeader(0x100000), std::vector<uint8_t>(0x100000)), "too large"},
  };
  for (const auto& c : cases) {
    try {
      DecodeImageArray(c.file);
      // Reached when nothing was thrown. The failure is recorded and the loop goes on to the next
      // case.
      ADD_FAILURE() << c.what << " was read";
    } catch (const convert::ConvertError& e) {
      EXPECT_THAT(e.what(), testing::HasSubstr(c.message)) << c.what;
    }
  }
}

// The pixels alone are exactly 1 MiB; the 4 bytes of image header bring the packed block over the
// limit.
TEST(ImageArrayCodecTest, APictureBeyondOneMebibyteIsNotWritten) {
  IndexedImage image;
  image.width = 1024;
  image.height = 1024;
  image.pixels.assign(1024 * 1024, 0);
  EXPECT_THROW(EncodeImageArray(image), convert::ConvertError);
  image.colours = 16;  // a quarter of the bytes in planes
  EXPECT_EQ(EncodeImageArray(image).size(), 7u + 4u + 1024u * 4u * 128u);
}

}  // namespace
