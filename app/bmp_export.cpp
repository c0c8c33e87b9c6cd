#include "app/bmp_export.h"

#include <memory>
#include <vector>

#include "app/file_replacement.h"
#include "graphics/draw/pixel_runs.h"
#include "platform/core/convert.h"
#include "platform/file_channel.h"
#include "platform/platform.h"

namespace keldovar {

namespace {

constexpr uint16_t kDacReadIndex = 0x3C7;
constexpr uint16_t kDacData = 0x3C9;

// A 6-bit DAC component as an 8-bit one: v x 255 (16-bit) / 63, rounded.
uint8_t EightBit(uint8_t dac) {
  const int16_t product = static_cast<int16_t>((dac & 0x3F) * 255);
  return static_cast<uint8_t>(pc::ToInt16(static_cast<float>(product) / 63.0f));
}

// The pixels, from the bottom row of the box up, each row left to right.
void WritePixels(pc::BinaryOutputFile& file, float boxWidth, float boxHeight) {
  std::vector<uint8_t> row;
  for (float y = boxHeight; y >= 0; y -= 1) {
    vorpex::ReadPixelsAlongRow(0, boxWidth, y, row);
    file.put(std::span<const uint8_t>(row));
  }
}

}  // namespace

void SaveBoxAsBmp(float boxWidth, float boxHeight, int32_t& imageBytes) {
  // The header values.
  const int32_t width = pc::ToInt32(boxWidth + 1);
  const int32_t height = pc::ToInt32(boxHeight + 1);
  imageBytes -= 4;
  const int32_t pixelBytes = imageBytes;
  const int32_t dataOffset = 1078;
  const int32_t infoSize = 40;
  const int32_t fileSize = dataOffset + pixelBytes;
  const int16_t planes = 1;
  const int16_t bitsPerPixel = 8;
  const int16_t zeroWord = 0;
  const uint8_t padByte = 0;

  std::unique_ptr<pc::BinaryOutputFile> opened;
  FileReplacement replacement(kBmpFileName, [&](const std::string& temporary) {
    uint16_t error = 0;
    opened = pc::BinaryOutputFile::createNew(temporary, kBmpFileName, error);
    return error;
  });
  if (!replacement.created()) pc::StopCreating(kBmpFileName, replacement.error());
  pc::BinaryOutputFile& file = *opened;

  file.put8('B');
  file.put8('M');
  file.put32(static_cast<uint32_t>(fileSize));
  file.put16(zeroWord);
  file.put16(zeroWord);
  file.put32(dataOffset);
  file.put32(infoSize);
  file.put32(static_cast<uint32_t>(width));
  file.put32(static_cast<uint32_t>(height));
  file.put16(planes);
  file.put16(bitsPerPixel);
  file.put16(zeroWord);  // compression: none, as two zero words
  file.put16(zeroWord);
  file.put32(static_cast<uint32_t>(pixelBytes));
  for (int i = 0; i < 8; ++i) file.put16(zeroWord);  // resolutions, colours used, important

  // The colour table, red, green and blue from the DAC, stored blue first.
  pc::OutPort(kDacReadIndex, 0);
  for (int entry = 0; entry < 256; ++entry) {
    const uint8_t red = EightBit(pc::InPort(kDacData));
    const uint8_t green = EightBit(pc::InPort(kDacData));
    const uint8_t blue = EightBit(pc::InPort(kDacData));
    file.put8(blue);
    file.put8(green);
    file.put8(red);
    file.put8(padByte);
  }

  WritePixels(file, boxWidth, boxHeight);
  file.close();
  replacement.commit();
}

}  // namespace keldovar
