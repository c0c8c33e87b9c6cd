// The sign box saved as an uncompressed 8-bit BMP file: 54-byte header, the 256 colours of the
// DAC, the pixels read back from the screen, rows from the bottom of the box up.
#pragma once

#include <cstdint>
#include <string>

namespace keldovar {

inline const std::string kBmpFileName = "KELDOVAR.BMP";

// The box spans (0, 0) to (boxWidth, boxHeight), viewport-relative; imageBytes is the size of
// its ImageBuffer and leaves reduced by the 4 header bytes, to width x height. The file
// replaces an older one only when it is whole (FileReplacement). File failures stop the program
// with the platform's error, the older file as it was.
void SaveBoxAsBmp(float boxWidth, float boxHeight, int32_t& imageBytes);

}  // namespace keldovar
