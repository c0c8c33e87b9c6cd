// Video BIOS palette: the palette registers and the DAC (write and read pixel are inline in
// video_adapter.h).
#include "platform/video/video_adapter.h"

namespace pc {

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
