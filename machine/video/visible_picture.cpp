// The visible page as the monitor shows it: pixel values through the attribute palette (16
// colours) and the DAC, direct colours as they are, text cells drawn with the ROM font.
#include <algorithm>
#include <array>

#include "machine/video/video_adapter.h"

namespace pc {

namespace {

uint8_t Scale(uint32_t v, uint32_t max) {
  return static_cast<uint8_t>((v * 255 + max / 2) / max);
}

std::array<uint8_t, 3> FromDac(DacColour c) {
  return {Scale(c.red, 63), Scale(c.green, 63), Scale(c.blue, 63)};
}

}  // namespace

std::array<uint8_t, 3> VideoAdapter::displayColour(uint32_t value) const {
  switch (mode_->kind) {
    case ModeKind::kText:
    case ModeKind::kPlanar16: return FromDac(dac_.entry(attributes_.reg(value & 0x0F)));
    case ModeKind::kPacked256: return FromDac(dac_.entry(static_cast<uint8_t>(value)));
    default: {
      const ColourFields f = mode_->colourFields();
      const auto field = [value](uint8_t size, uint8_t position) {
        const uint32_t max = (1u << size) - 1;
        return Scale(value >> position & max, max);
      };
      return {field(f.redSize, f.redPosition), field(f.greenSize, f.greenPosition),
              field(f.blueSize, f.bluePosition)};
    }
  }
}

Picture VideoAdapter::visiblePicture() const {
  Picture picture;
  picture.width = mode_->width_px;
  picture.height = mode_->height_px;
  picture.rgb.resize(static_cast<size_t>(picture.width) * picture.height * 3);
  uint8_t* out = picture.rgb.data();
  if (mode_->isText()) {
    // Ink in the attribute's low four bits, paper in bits 4-6 (bit 7 blinks); the 16 colours
    // through the palette once, then each cell's glyph line eight pixels at a time.
    std::array<Glyph, 256> font{};
    for (int c = 0; c < 256; ++c) font[c] = glyph(static_cast<uint8_t>(c));
    std::array<std::array<uint8_t, 3>, 16> colours{};
    for (uint32_t v = 0; v < 16; ++v) colours[v] = displayColour(v);
    for (uint32_t y = 0; y < picture.height; ++y) {
      const auto row = static_cast<uint8_t>(y / mode_->charHeight);
      const uint32_t line = y % mode_->charHeight;
      for (uint32_t x = 0; x < picture.width; x += 8) {
        const uint32_t i = cellIndex(activePage_, row, static_cast<uint8_t>(x / 8));
        const uint8_t bits = font[vram_[i]][line];
        const std::array<uint8_t, 3>& ink = colours[vram_[i + 1] & 0x0F];
        const std::array<uint8_t, 3>& paper = colours[(vram_[i + 1] >> 4) & 0x07];
        for (uint32_t b = 0; b < 8 && x + b < picture.width; ++b) {
          const std::array<uint8_t, 3>& c = (bits >> (7 - b)) & 1 ? ink : paper;
          out = std::copy(c.begin(), c.end(), out);
        }
      }
    }
    return picture;
  }
  // One byte a pixel: each of its 256 values through the palette once, then a table per pixel.
  const uint32_t bytes = layout_.pixelBytes, step = plane_.pixelBytes;
  std::array<std::array<uint8_t, 3>, 256> colours{};
  if (bytes == 1)
    for (uint32_t v = 0; v < 256; ++v) colours[v] = displayColour(v);
  for (uint32_t y = 0; y < picture.height; ++y) {
    const uint8_t* p = pixelAt(activePage_, 0, y);
    for (uint32_t x = 0; x < picture.width; ++x, p += step) {
      if (bytes == 1) {
        out = std::copy(colours[*p].begin(), colours[*p].end(), out);
        continue;
      }
      uint32_t value = 0;
      for (uint32_t b = bytes; b-- > 0;) value = value << 8 | p[b];
      for (uint8_t component : displayColour(value)) *out++ = component;
    }
  }
  return picture;
}

}  // namespace pc
