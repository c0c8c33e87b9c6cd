// Screenshots: the visible page of the machine's video adapter as an RGB PNG file.
#pragma once

#include <filesystem>

namespace pc {

class Machine;
struct Picture;

// Writes the picture as an 8-bit RGB PNG. Throws std::runtime_error with the reason when the
// file cannot be written.
void WritePng(const Picture& picture, const std::filesystem::path& path);

// The visible page through the current palette; a relative path is taken from the machine's
// current directory. Throws std::runtime_error when the file cannot be written.
void SaveScreenshot(Machine& machine, const std::filesystem::path& path);

}  // namespace pc
