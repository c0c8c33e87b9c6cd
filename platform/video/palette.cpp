/*
 * Holds the colour state of the DAC and the attribute controller, and builds their default tables.
 * Setting a DAC index restarts its component count; data then passes as red, green, blue, after
 * which the index steps on. Reading and writing keep separate indices and counts. The first 16
 * default DAC colours come from the default palette registers through EgaColour().
 */
#include "platform/video/palette.h"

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
    ++readIndex_;
  }
  return value;
}

void Dac::writeData(uint8_t value) {
  // Bytes wait in the latch until blue arrives, so a write broken off after red or green leaves
  // the entry unchanged.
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
  // portWrite() can select indices up to 31, so those past the last register are dropped. The
  // first 16 registers hold 6-bit colour codes.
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

// Each component has one bit worth 42 and one worth 21, 63 together. Code 14h gives red 42, green
// 21, blue 0: brown.
DacColour EgaColour(uint8_t code) {
  auto component = [code](int primaryBit, int secondaryBit) {
    return static_cast<uint8_t>(((code >> primaryBit) & 1) * 42 +
                                ((code >> secondaryBit) & 1) * 21);
  };
  return {component(2, 5), component(1, 4), component(0, 3)};
}

const std::array<uint8_t, 17>& DefaultPaletteRegisters() {
  static constexpr std::array<uint8_t, 17> kRegisters{0x00, 0x01, 0x02, 0x03, 0x04, 0x05,
                                                      0x14, 0x07, 0x38, 0x39, 0x3A, 0x3B,
                                                      0x3C, 0x3D, 0x3E, 0x3F, 0x00};
  return kRegisters;
}

namespace {

// Level 0..4 of one component at hue position p (0..23) of a group: the walk goes from blue
// over magenta, red, yellow, green and cyan back to blue, one component moving per step.
int HueLevel(int p) {
  // Callers pass values down to -16; adding 24 first keeps the remainder from being negative.
  p = (p + 24) % 24;
  if (p < 4) return p;
  if (p < 12) return 4;
  if (p < 16) return 16 - p;
  return 0;
}

DacTable MakeDefault256ColourDac() {
  DacTable t{};
  for (int i = 0; i < 16; ++i) t[i] = EgaColour(DefaultPaletteRegisters()[i]);
  static constexpr std::array<uint8_t, 16> kGreys{0,  5,  8,  11, 14, 17, 20, 24,
                                                  28, 32, 36, 40, 45, 50, 56, 63};
  for (int i = 0; i < 16; ++i) t[16 + i] = {kGreys[i], kGreys[i], kGreys[i]};
  // The five levels of each group: intensity 63, 28 and 16, each at high, medium, low saturation.
  static constexpr std::array<std::array<uint8_t, 5>, 9> kLevels{{
      {0, 16, 31, 47, 63},
      {31, 39, 47, 55, 63},
      {45, 49, 54, 58, 63},
      {0, 7, 14, 21, 28},
      {14, 17, 21, 24, 28},
      {20, 22, 24, 26, 28},
      {0, 4, 8, 12, 16},
      {8, 10, 12, 14, 16},
      {11, 12, 13, 15, 16},
  }};
  int index = 32;
  for (const auto& levels : kLevels) {
    for (int p = 0; p < 24; ++p) {
      // One curve read at three offsets: p = 0 gives levels 0, 0 and 4, which is blue.
      t[index++] = {levels[HueLevel(p)], levels[HueLevel(p - 8)], levels[HueLevel(p - 16)]};
    }
  }
  return t;  // 248..255 stay black
}

}  // namespace

const DacTable& Default256ColourDac() {
  static const DacTable table = MakeDefault256ColourDac();
  return table;
}

}  // namespace pc
