// The standard VGA colours in 6-bit components: the 64 EGA colour codes, the default palette
// registers of the 16-colour modes and the default DAC table of the 256-colour modes. The video
// BIOS loads them on a mode set; the library's palette reset sends the same tables.
#pragma once

#include <array>
#include <cstdint>

namespace pc {

using Rgb6 = std::array<uint8_t, 3>;  // red, green, blue, 0..63 each

// The colour of an EGA colour code: bits 0-2 blue, green, red at 2/3, bits 3-5 at 1/3.
Rgb6 EgaRgb(uint8_t code);

// The 16 palette registers of the 16-colour and text modes, then the overscan register.
inline constexpr std::array<uint8_t, 17> kDefaultPaletteRegisters = {
    0x00, 0x01, 0x02, 0x03, 0x04, 0x05, 0x14, 0x07, 0x38,
    0x39, 0x3A, 0x3B, 0x3C, 0x3D, 0x3E, 0x3F, 0x00};

// 16 EGA colours, 16 greys, 216 colours in nine groups of 24 hues (intensities 63, 28 and 16,
// each at three saturations), 8 black entries.
const std::array<Rgb6, 256>& StandardVgaDac();

}  // namespace pc
