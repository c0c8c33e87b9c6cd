// The colours that pixel values stand for: DAC registers in 256-colour modes, attribute
// palette registers in 16-colour modes.
#pragma once

#include <cstdint>

namespace vorpex {

void SetPaletteEntry(float index, int32_t color);  // one entry: 0x00BBGGRR, or a 6-bit code
void ResetPalette();                               // the BIOS default set for the colour depth

}  // namespace vorpex
