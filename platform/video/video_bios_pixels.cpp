// Video BIOS pixels and palette: write and read pixel, the palette registers and the DAC.
#include "platform/video/video_adapter.h"

namespace pc {

uint32_t VideoAdapter::pixelIndex(uint8_t page, uint32_t x, uint32_t y) const {
  if (mode_->isText() || page >= layout_.pages || x >= mode_->width_px || y >= mode_->height_px)
    return kOffPage;
  return page * layout_.pageStride + y * layout_.lineStride + x * layout_.pixelBytes;
}

// Bit 7 of the colour draws with XOR in the 16-colour modes, as the VGA BIOS does.
void VideoAdapter::writePixel(uint8_t page, uint16_t x, uint16_t y, uint8_t colour) {
  const uint32_t index = pixelIndex(page, x, y);
  if (index == kOffPage) return;
  uint8_t* p = &vram_[index];
  switch (mode_->kind) {
    case ModeKind::kPlanar16:
      *p = static_cast<uint8_t>(colour & 0x80 ? (*p ^ colour) & 0x0F : colour & 0x0F);
      break;
    case ModeKind::kDirect15:
    case ModeKind::kDirect16: p[1] = 0; [[fallthrough]];
    default: p[0] = colour; break;
  }
}

uint8_t VideoAdapter::readPixel(uint8_t page, uint16_t x, uint16_t y) const {
  const uint32_t index = pixelIndex(page, x, y);
  return index == kOffPage ? 0 : vram_[index];
}

void VideoAdapter::setPaletteRegister(uint8_t reg, uint8_t value) {
  attributes_.setReg(reg, value);
}

void VideoAdapter::setAllPaletteRegisters(std::span<const uint8_t, 17> values) {
  for (uint8_t i = 0; i < 16; ++i) attributes_.setReg(i, values[i]);
  attributes_.setReg(AttributeController::kOverscan, values[16]);
}

uint8_t VideoAdapter::paletteRegister(uint8_t reg) const {
  return attributes_.reg(reg);
}

void VideoAdapter::setDacRegister(uint8_t index, DacColour colour) {
  dac_.setEntry(index, colour);
}

// The block wraps from register 255 to register 0, as the DAC's index does.
void VideoAdapter::setDacBlock(uint8_t first, std::span<const DacColour> colours) {
  uint8_t index = first;
  for (const DacColour& c : colours) dac_.setEntry(index++, c);
}

DacColour VideoAdapter::dacRegister(uint8_t index) const {
  return dac_.entry(index);
}

}  // namespace pc
