/*
 * Sets one colour or the whole default set, through the DAC at 8 bits per pixel and through the
 * attribute registers below that. Both operations load inRegs in the branch for the depth and
 * share one interrupt at the end.
 */
#include "graphics/display/palette.h"

#include <array>

#include "graphics/display/interrupts.h"
#include "graphics/display/scratch_buffer.h"
#include "platform/core/convert.h"
#include "platform/core/standard_palette.h"

namespace vorpex {

namespace {

constexpr uint16_t kDacTableBytes = 768;
constexpr uint8_t kDacMax = 63;

uint8_t Component(int32_t color, int shift) {
  // Larger values are capped, not scaled: both 40h and FFh become 63.
  const int32_t value = (color >> shift) & 0xFF;
  return static_cast<uint8_t>(value > kDacMax ? kDacMax : value);
}

}  // namespace

void SetPaletteEntry(float index, int32_t color) {
  GraphicsState& g = graphicsState;
  // The last entry is 255 at 8 bits and 15 at 4; an index outside the range moves to the nearer
  // end.
  const int32_t last = (1 << pc::ToInt16(g.bitsPerPixel >= 8 ? 8 : g.bitsPerPixel)) - 1;
  int32_t entry = pc::ToInt16(index);
  if (entry < 0) entry = 0;
  if (entry > last) entry = last;
  if (g.bitsPerPixel >= 8) {
    g.inRegs.AX = 0x1010;
    g.inRegs.BX = static_cast<uint16_t>(entry);
    // Red goes in DH, green in CH and blue in CL: 00FF2010h gives DH = 10h, CH = 20h, CL = 3Fh. DL
    // keeps its old value.
    g.inRegs.DX = pc::Word(Component(color, 0), pc::Low(g.inRegs.DX));
    g.inRegs.CX = pc::Word(Component(color, 8), Component(color, 16));
  } else {
    // The low word is taken as signed, so 8000h counts as negative and becomes 0.
    int16_t value = static_cast<int16_t>(color & 0xFFFF);
    if (value > kDacMax) value = kDacMax;
    if (value < 0) value = 0;
    g.inRegs.AX = 0x1000;
    g.inRegs.BX = pc::Word(static_cast<uint8_t>(value), static_cast<uint8_t>(entry));
  }
  Interrupt(0x10);
}

void ResetPalette() {
  GraphicsState& g = graphicsState;
  // The table must outlive the interrupt that reads it, so it is held until the function returns.
  ScratchBuffer table(kDacTableBytes);
  g.inRegs.ES = table.segment();
  g.inRegs.DX = table.offset();
  if (g.bitsPerPixel < 8) {
    for (size_t k = 0; k < pc::kDefaultPaletteRegisters.size(); ++k)
      table.setByte(static_cast<uint16_t>(k), pc::kDefaultPaletteRegisters[k]);
    g.inRegs.AX = 0x1002;
  } else {
    for (int i = 0; i < 256; ++i) {
      const pc::Rgb6& rgb = pc::StandardVgaDac()[i];
      for (int c = 0; c < 3; ++c) table.setByte(static_cast<uint16_t>(i * 3 + c), rgb[c]);
    }
    g.inRegs.AX = 0x1012;
    g.inRegs.BX = 0;
    g.inRegs.CX = 256;
  }
  Interrupt(0x10);
}

}  // namespace vorpex
