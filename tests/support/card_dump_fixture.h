// The dump of a VBE 2.0 card with OEM modes, written from a table: a mode of each memory model,
// one without BIOS output, an OEM number above 1FFh, a mode list in the card's ROM (outside
// the caller's buffer), a window function, and bytes of its own in both blocks.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace testing_support {

struct DumpedMode {
  uint16_t number;
  std::array<uint8_t, 256> block;  // as the card's 4F01h gave it
};

struct CardDump {
  std::array<uint8_t, 512> info{};  // as the card's 4F00h gave it, "VBE2" asked for
  std::vector<DumpedMode> modes;    // in the card's order
  std::string text() const;         // the dump file
};

const CardDump& OemCardDump();
// 04h-06h, 0Fh and 11h (modes the card cannot show) listed beside 101h and 103h; VBE 3.0.
const CardDump& StandardModesCardDump();
// 101h, 103h, 105h and 110h on a VBE 1.2 card (a 256-byte 4F00h block, its mode list in the
// block's reserved part) and on a VBE 2.0 card: neither has a linear frame buffer.
const CardDump& Vbe12CardDump();
const CardDump& NoLinearCardDump();

// Bytes as a dump file writes them: two capital hexadecimal digits each, nothing between.
std::string HexBytes(const uint8_t* bytes, size_t count);

// Whether a byte of the 4F00h (4F01h) block is part of a far pointer.
bool InInfoPointer(uint16_t offset);
bool InModePointer(uint16_t offset);

}  // namespace testing_support
