// The video-state query (int 10h 0Fh) that ReadPixel makes before every pixel, and the steps it
// may leave out where no call is seen.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <cstring>

#include "graphics/display/graphics_state.h"
#include "graphics/display/interrupts.h"

namespace vorpex::pixel_road {

// Whether a call the rules make may be left out where its effect is known without it: only
// where no call is seen, for a traced run shows every call.
inline bool CallsMayBeLeftOut() {
  return !pc::EveryCallIsSeen();
}

// The last answer of the video-state query, in the video-state generation that gave it.
struct VideoStateAnswer {
  uint32_t generation = 0;  // 0: none yet; the machine's generations start at 1
  uint16_t ax = 0;          // columns in AH, mode in AL
  uint8_t page = 0;         // BH
};
inline VideoStateAnswer lastVideoState;

// Whether the video-state query may be left out: its answer is known, and no call is seen.
inline bool VideoStateKnown() {
  return lastVideoState.generation == pc::VideoStateGeneration() && CallsMayBeLeftOut();
}

// inRegs and outRegs, one after the other, as the last query answered from lastVideoState left
// them; forgotten with every new answer. While both records still hold these bytes, the query
// would store every register as it is, so it stores none.
struct alignas(16) RegistersLeft {
  std::array<std::byte, 2 * sizeof(RegisterSet)> bytes{};
  bool kept = false;
};
inline RegistersLeft registersLeft;

inline bool RegistersAsLeft() {
  static_assert(offsetof(GraphicsState, outRegs) ==
                offsetof(GraphicsState, inRegs) + sizeof(RegisterSet));
  return registersLeft.kept && std::memcmp(&graphicsState.inRegs, registersLeft.bytes.data(),
                                           registersLeft.bytes.size()) == 0;
}

// Int 10h 0Fh (video state) with the registers of inRegs, AX = 0F00h. While the video state
// has not moved since the last answer, the registers are left as the call leaves them without
// making it: AX and BH answered, BL and the rest as loaded. AX = 0F00h is stored only after
// the compare with the registers left: a narrow store just before the compare's wide loads of
// the same bytes would hold them up.
inline void AskVideoState() {
  GraphicsState& g = graphicsState;
  VideoStateAnswer& last = lastVideoState;
  if (VideoStateKnown()) {
    if (RegistersAsLeft()) return;
    g.inRegs.AX = 0x0F00;
    pc::LoadRegisters(g.inRegs, g.outRegs);
    g.outRegs.AX = last.ax;
    pc::SetHigh(g.outRegs.BX, last.page);
    std::memcpy(registersLeft.bytes.data(), &g.inRegs, registersLeft.bytes.size());
    registersLeft.kept = true;
    return;
  }
  g.inRegs.AX = 0x0F00;
  Interrupt(0x10);
  last = {pc::VideoStateGeneration(), g.outRegs.AX, pc::High(g.outRegs.BX)};
  registersLeft.kept = false;
}

}  // namespace vorpex::pixel_road
