/*
 * Models the colour registers as the CPU reaches them through ports, and builds the default colour
 * tables from the platform's standard palette. Both classes depend on access order: the DAC steps
 * through three components per entry, and the attribute controller takes index and data by turns
 * through one port.
 */
#include "machine/video/palette.h"

#include "platform/core/standard_palette.h"

namespace pc {

void Dac::reset() {
  *this = Dac{};
}

void Dac::setEntry(uint8_t index, DacColour c) {
  entries_[index] = {static_cast<uint8_t>(c.red & 0x3F), static_cast<uint8_t>(c.green & 0x3F),
                     static_cast<uint8_t>(c.blue & 0x3F)};
}

void Dac::setReadIndex(uint8_t index) {
  readIndex_ = index;
  readComponent_ = 0;
  readMode_ = true;
}

void Dac::setWriteIndex(uint8_t index) {
  writeIndex_ = index;
  writeComponent_ = 0;
  readMode_ = false;
}

uint8_t Dac::readData() {
  const DacColour& c = entries_[readIndex_];
  const uint8_t value = readComponent_ == 0 ? c.red : readComponent_ == 1 ? c.green : c.blue;
  if (++readComponent_ == 3) {
    readComponent_ = 0;
    // The 8-bit index wraps from 255 to 0, so reading can run on past the last entry.
    ++readIndex_;
  }
  return value;
}

void Dac::writeData(uint8_t value) {
  // Components wait in the latch, so an entry changes only once its blue value arrives.
  latch_[writeComponent_] = value;
  if (++writeComponent_ == 3) {
    writeComponent_ = 0;
    setEntry(writeIndex_++, {latch_[0], latch_[1], latch_[2]});
  }
}

void AttributeController::reset() {
  *this = AttributeController{};
}

void AttributeController::setReg(uint8_t index, uint8_t value) {
  // Only the 16 palette registers are cut to 6 bits; indexes from 15h on are ignored.
  if (index < kRegisters) regs_[index] = index < 16 ? static_cast<uint8_t>(value & 0x3F) : value;
}

void AttributeController::portWrite(uint8_t value) {
  if (expectIndex_) {
    index_ = static_cast<uint8_t>(value & 0x1F);
  } else {
    setReg(index_, value);
  }
  expectIndex_ = !expectIndex_;
}

DacColour EgaColour(uint8_t code) {
  const Rgb6 c = EgaRgb(code);
  return {c[0], c[1], c[2]};
}

const std::array<uint8_t, 17>& DefaultPaletteRegisters() {
  return kDefaultPaletteRegisters;
}

const DacTable& Default256ColourDac() {
  // Built at the first call and shared by later ones.
  static const DacTable table = [] {
    DacTable t{};
    for (int i = 0; i < 256; ++i)
      t[i] = {StandardVgaDac()[i][0], StandardVgaDac()[i][1], StandardVgaDac()[i][2]};
    return t;
  }();
  return table;
}

}  // namespace pc
