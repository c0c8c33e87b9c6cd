// The visible page of a graphics mode, as palette indexes and as an RGB picture.
#pragma once

#include <cstdint>
#include <filesystem>
#include <vector>

#include "platform/machine.h"

namespace vorpex_tool {

struct ScreenPicture {
  uint32_t width = 0;
  uint32_t height = 0;
  std::vector<uint8_t> indexes;  // one palette index per pixel, rows top to bottom
  std::vector<uint8_t> rgb;      // three bytes per pixel through the DAC
};

// The shown page; throws ScriptError in a text mode.
ScreenPicture VisibleScreen(pc::Machine& machine);

// Writes an 8-bit RGB PNG; throws ScriptError when the file cannot be written.
void WritePng(const ScreenPicture& picture, const std::filesystem::path& path);

}  // namespace vorpex_tool
