// A page saved as a 1-bit greyscale PNG: one pixel per dot, black where a dot is printed, with
// the dot densities recorded as the image's physical pixel size.
#pragma once

#include <filesystem>

#include "tools/printpreview/dot_page.h"

namespace printpreview {

// Throws std::runtime_error with the reason when the file cannot be written.
void WritePagePng(const DotPage& page, const std::filesystem::path& path);

}  // namespace printpreview
