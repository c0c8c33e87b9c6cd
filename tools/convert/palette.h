// Palettes in 8-bit components, and the matching of colours to palette entries.
#pragma once

#include <optional>
#include <unordered_map>
#include <vector>

#include "tools/convert/indexed_image.h"

namespace convert {

using Palette = std::vector<Rgb>;

// The colours a mode starts with: the DAC table of the 256-colour modes, or the 16 colours of
// the default palette registers, each 6-bit component shown in 8 bits (v x 255 / 63, rounded).
Palette DefaultPalette(int colours);

// The entry for a colour: the preferred index when the palette has exactly this colour there;
// otherwise the first entry of exactly this colour; otherwise the nearest in RGB (the smallest
// sum of squared differences of red, green and blue; the lower index on a tie).
class PaletteMatcher {
 public:
  explicit PaletteMatcher(Palette palette) : palette_(std::move(palette)) {}
  uint8_t match(const Rgb& colour, std::optional<uint8_t> preferred = std::nullopt);

 private:
  Palette palette_;
  std::unordered_map<uint32_t, uint8_t> found_;  // colour -> entry, for colours without preference
};

}  // namespace convert
