// The colour hardware: the DAC (256 registers of 6-bit red, green, blue behind ports 3C7h to
// 3C9h) and the attribute controller's palette registers, with the BIOS default tables.
#pragma once

#include <array>
#include <cstdint>

namespace pc {

struct DacColour {
  uint8_t red = 0;  // 0..63 each
  uint8_t green = 0;
  uint8_t blue = 0;
  friend bool operator==(const DacColour&, const DacColour&) = default;
};

using DacTable = std::array<DacColour, 256>;

class Dac {
 public:
  void reset();

  DacColour entry(uint8_t index) const { return entries_[index]; }
  void setEntry(uint8_t index, DacColour c);  // components are cut to 6 bits

  // Port 3C7h write: read index; the component count starts again.
  void setReadIndex(uint8_t index);
  // Port 3C8h write: write index; the component count starts again.
  void setWriteIndex(uint8_t index);
  // Port 3C9h: red, green, blue in turn; the index advances after every third access.
  uint8_t readData();
  void writeData(uint8_t value);
  // Port 3C7h read: 3 after a read index was set, 0 after a write index.
  uint8_t state() const { return readMode_ ? 3 : 0; }
  // Port 3C8h read: the write index.
  uint8_t writeIndex() const { return writeIndex_; }

 private:
  DacTable entries_{};
  uint8_t readIndex_ = 0;
  uint8_t writeIndex_ = 0;
  uint8_t readComponent_ = 0;
  uint8_t writeComponent_ = 0;
  std::array<uint8_t, 3> latch_{};
  bool readMode_ = false;
};

// The attribute controller: 16 palette registers (colour number to 6-bit colour code), then the
// mode control, overscan, plane enable, panning and colour select registers.
class AttributeController {
 public:
  static constexpr uint8_t kRegisters = 0x15;
  static constexpr uint8_t kOverscan = 0x11;

  void reset();
  uint8_t reg(uint8_t index) const { return index < kRegisters ? regs_[index] : 0; }
  void setReg(uint8_t index, uint8_t value);

  // Port 3C0h alternates between index and data; reading 3DAh puts it back to index.
  void portWrite(uint8_t value);
  uint8_t portRead() const { return reg(index_); }  // port 3C1h
  void resetFlipFlop() { expectIndex_ = true; }

 private:
  std::array<uint8_t, kRegisters> regs_{};
  uint8_t index_ = 0;
  bool expectIndex_ = true;
};

// The 64 colours of the EGA colour codes (bits 0-2 blue, green, red at 2/3, bits 3-5 at 1/3).
DacColour EgaColour(uint8_t code);
// The BIOS default palette registers of the 16-colour and text modes, then the overscan.
const std::array<uint8_t, 17>& DefaultPaletteRegisters();
// The BIOS default DAC of the 256-colour modes: 16 EGA colours, 16 greys, 216 colours in nine
// groups of 24 hues (intensities 63, 28, 16 at three saturations each), 8 black entries.
const DacTable& Default256ColourDac();

}  // namespace pc
