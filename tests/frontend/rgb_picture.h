// Pictures of the front-end program tests, read from files through ImageMagick.
#pragma once

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <vector>

namespace testing_support {

struct RgbPicture {
  int width = 0, height = 0;
  std::vector<uint8_t> rgb;  // three bytes a pixel, rows top to bottom
  const uint8_t* at(int x, int y) const { return &rgb[(static_cast<size_t>(y) * width + x) * 3]; }
};

// A picture file read as binary PPM through ImageMagick's convert; empty when that fails.
inline RgbPicture ReadPicture(const std::filesystem::path& file) {
  RgbPicture p;
  FILE* pipe = popen(("convert '" + file.string() + "' -depth 8 ppm:-").c_str(), "r");
  if (!pipe) return p;
  int maxValue = 0;
  if (std::fscanf(pipe, "P6 %d %d %d", &p.width, &p.height, &maxValue) == 3 &&
      std::fgetc(pipe) != EOF) {
    p.rgb.resize(static_cast<size_t>(p.width) * p.height * 3);
    p.rgb.resize(std::fread(p.rgb.data(), 1, p.rgb.size(), pipe));
  }
  pclose(pipe);
  return p;
}

}  // namespace testing_support
