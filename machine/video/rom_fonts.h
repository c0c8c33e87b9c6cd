// The video ROM's fonts: 256 code page 437 glyphs of 8 pixels across, one byte per row (bit 7
// leftmost, a set bit is ink), glyph c at byte c x height. Generated at build time.
#pragma once

#include <cstdint>
#include <span>

namespace pc {

// The font of this height: 8, 14 or 16 (any other height gives 16).
std::span<const uint8_t> RomFontGlyphs(uint8_t height);

}  // namespace pc
