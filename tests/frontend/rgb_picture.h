// Pictures of the front-end program tests, read from files through ImageMagick.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <vector>

#include "tests/support/process_runner.h"

namespace testing_support {

struct RgbPicture {
  int width = 0, height = 0;
  std::vector<uint8_t> rgb;  // three bytes a pixel, rows top to bottom
  const uint8_t* at(int x, int y) const { return &rgb[(static_cast<size_t>(y) * width + x) * 3]; }
};

// A picture file read as binary PPM through ImageMagick's convert; empty when that fails.
inline RgbPicture ReadPicture(const std::filesystem::path& file) {
  ProcessOptions options;
  options.searchPath = true;
  const ProcessResult ppm = RunProcess({"convert", file.string(), "-depth", "8", "ppm:-"}, options);
  RgbPicture p;
  int maxValue = 0, header = 0;
  if (ppm.status != 0 ||
      std::sscanf(ppm.out.c_str(), "P6 %d %d %d%n", &p.width, &p.height, &maxValue, &header) != 3)
    return {};
  const size_t start = static_cast<size_t>(header) + 1;  // one white space after the header
  if (ppm.out.size() < start) return {};
  p.rgb.assign(ppm.out.begin() + static_cast<std::ptrdiff_t>(start), ppm.out.end());
  p.rgb.resize(std::min(p.rgb.size(), static_cast<size_t>(p.width) * p.height * 3));
  return p;
}

}  // namespace testing_support
