// Video BIOS pixels and palette: the pixel layout of a mode (write and read pixel are inline
// in video_adapter.h), the palette registers and the DAC.
#include "machine/video/video_adapter.h"

namespace pc {

void VideoAdapter::layOutPixels() {
  plane_ = {};
  if (mode_ && !mode_->isText()) {
    plane_ = {vram_.data(),    layout_.lineStride, layout_.pageStride, layout_.pixelBytes,
              mode_->width_px, mode_->height_px,   layout_.pages,      mode_->kind};
  }
  const bool packed = plane_.kind == ModeKind::kPacked256 && !profileBroken_;
  packedPixelFunctions_ = packed ? kPixelFunctions : kNoPixelFunctions;
}

void VideoAdapter::storeUnpackedPixel(ModeKind kind, uint8_t* p, uint8_t colour) {
  switch (kind) {
    case ModeKind::kPlanar16:
      *p = static_cast<uint8_t>(colour & 0x80 ? (*p ^ colour) & 0x0F : colour & 0x0F);
      break;
    case ModeKind::kDirect32: p[3] = 0; [[fallthrough]];
    case ModeKind::kDirect24: p[2] = 0; [[fallthrough]];
    case ModeKind::kDirect15:
    case ModeKind::kDirect16: p[1] = 0; [[fallthrough]];
    default: p[0] = colour; break;
  }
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
