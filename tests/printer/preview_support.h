// Helpers for looking at previewed pages: dots as ASCII-art rows and a PNG read back.
#pragma once

#include <cstdint>
#include <filesystem>
#include <span>
#include <string>
#include <vector>

#include "tools/printpreview/dot_page.h"
#include "tools/printpreview/printer_stream.h"

namespace printer_tests {

// One string per row, '#' a printed dot, '.' a blank one.
std::vector<std::string> DotArt(const printpreview::DotPage& page);

// A greyscale PNG as read back by libpng, with its physical pixel size in dots per inch.
struct PngImage {
  uint32_t width = 0;
  uint32_t height = 0;
  int dpiX = 0;
  int dpiY = 0;
  std::vector<uint8_t> gray;  // row after row, 0 black ... 255 white
  bool black(uint32_t x, uint32_t y) const { return gray[y * width + x] == 0; }
};
PngImage ReadPng(const std::filesystem::path& path);

std::vector<uint8_t> Bytes(const std::string& text);

// Every page of the stream, kept (the preview itself writes each page as it is finished).
std::vector<printpreview::DotPage> ReadPages(std::span<const uint8_t> stream,
                                             printpreview::LineSpacingRules rules);

// A whole file as text.
std::string ReadText(const std::filesystem::path& path);

}  // namespace printer_tests
