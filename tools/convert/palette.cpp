/*
 * Widens the 6-bit default colours to 8 bits and maps colours to palette entries. A lookup tries
 * the caller's preferred index, then the results of earlier searches, and only then scans the
 * palette. Preferred hits are not remembered, because they hold for that one index and not for the
 * colour.
 */
#include "tools/convert/palette.h"

#include "platform/core/standard_palette.h"

namespace convert {

namespace {

Rgb EightBit(const pc::Rgb6& c) {
  Rgb out;
  // Adding 31 rounds to the nearest: 32 gives (8160 + 31) / 63 = 130, where plain division would
  // give 129, and 63 still gives 255.
  for (std::size_t i = 0; i < 3; ++i) out[i] = static_cast<uint8_t>((c[i] * 255 + 31) / 63);
  return out;
}

int Distance(const Rgb& a, const Rgb& b) {
  int sum = 0;
  for (std::size_t i = 0; i < 3; ++i) sum += (a[i] - b[i]) * (a[i] - b[i]);
  return sum;
}

}  // namespace

Palette DefaultPalette(int colours) {
  Palette palette;
  if (colours == 16) {
    for (int i = 0; i < 16; ++i)
      palette.push_back(EightBit(pc::EgaRgb(pc::kDefaultPaletteRegisters[i])));
  } else {
    for (const pc::Rgb6& c : pc::StandardVgaDac()) palette.push_back(EightBit(c));
  }
  return palette;
}

uint8_t PaletteMatcher::match(const Rgb& colour, std::optional<uint8_t> preferred) {
  if (preferred && *preferred < palette_.size() && palette_[*preferred] == colour)
    return *preferred;
  const uint32_t key = uint32_t{colour[0]} << 16 | uint32_t{colour[1]} << 8 | colour[2];
  if (const auto known = found_.find(key); known != found_.end()) return known->second;
  // The strict comparison keeps the lower index on a tie, and an exact match, at distance 0,
  // cannot be displaced by a later one.
  std::size_t best = 0;
  for (std::size_t i = 1; i < palette_.size(); ++i)
    if (Distance(palette_[i], colour) < Distance(palette_[best], colour)) best = i;
  found_.emplace(key, static_cast<uint8_t>(best));
  return static_cast<uint8_t>(best);
}

}  // namespace convert
