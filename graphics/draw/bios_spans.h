// Runs of pixels on the BIOS road: integer loops of int 10h 0Ch and 0Dh calls.
//
// Each call is loaded as SetPixel, ReadPixel and the screen reader load theirs for a point that
// no clamping moves (AX, BX, CX and DX stored, the other registers as they are), one call a
// pixel in the run's order, so that the trace and the registers show what the points would.
// Where no call is seen and the video BIOS has a run's effect at once, all but its last call are
// left out: their registers are overwritten by the last one's, which is made, so video memory
// and the registers end as the whole loop leaves them.
// The pixel road's run operations (pixel_runs.h) decide where that holds; nothing else uses these.
#pragma once

#include <cstdint>

#include "graphics/display/graphics_state.h"
#include "graphics/display/interrupts.h"
#include "graphics/display/pixels.h"
#include "platform/core/convert.h"
#include "platform/core/pixel_run.h"
#include "platform/platform.h"

namespace vorpex::bios_spans {

// BX of SetPixel's call and of the screen reader's: the page in BH.
inline uint16_t PageWord() {
  return pixel_road::PageInBh(graphicsState.page);
}

inline void WritePixel(int32_t x, int32_t y, uint8_t color, uint16_t bx) {
  RegisterSet& in = graphicsState.inRegs;
  in.AX = pc::Word(0x0C, color);
  in.BX = bx;
  in.CX = pc::LowWord(x);
  in.DX = pc::LowWord(y);
  Interrupt(0x10);
}

inline uint8_t ReadPixel(int32_t x, int32_t y, uint16_t bx) {
  RegisterSet& in = graphicsState.inRegs;
  in.AX = 0x0D00;
  in.BX = bx;
  in.CX = pc::LowWord(x);
  in.DX = pc::LowWord(y);
  Interrupt(0x10);
  return pc::Low(graphicsState.outRegs.AX);
}

// How many of the run's first calls, all but the last or none, have been stood in for by
// the video BIOS's store (load) of their pixels at once.
inline int32_t LeftOut(const pc::PixelRun& run, const uint8_t* colours, bool oneColour) {
  if (run.count < 2 || !pixel_road::CallsMayBeLeftOut()) return 0;
  pc::PixelRun first = run;
  --first.count;
  return pc::StoreVideoPixels(first, colours, oneColour) ? first.count : 0;
}
inline int32_t LeftOut(const pc::PixelRun& run, uint8_t* out) {
  if (run.count < 2 || !pixel_road::CallsMayBeLeftOut()) return 0;
  pc::PixelRun first = run;
  --first.count;
  return pc::LoadVideoPixels(first, out) ? first.count : 0;
}

// Pixels x .. x + count - 1 of row y set to bytes[0 .. count - 1], left to right.
inline void WriteRow(int32_t x, int32_t y, int32_t count, const uint8_t* bytes) {
  const uint16_t bx = PageWord();
  const pc::PixelRun run{.page = pc::High(bx), .x = x, .y = y, .count = count};
  for (int32_t i = LeftOut(run, bytes, false); i < count; ++i) WritePixel(x + i, y, bytes[i], bx);
}

// count pixels from (x, y), stepping by (dx, dy), set to color.
inline void FillLine(int32_t x, int32_t y, int32_t count, int32_t dx, int32_t dy, uint8_t color) {
  const uint16_t bx = PageWord();
  const pc::PixelRun run{.page = pc::High(bx), .x = x, .y = y, .count = count, .dx = dx, .dy = dy};
  const int32_t done = LeftOut(run, &color, true);
  x += done * dx;
  y += done * dy;
  for (int32_t i = done; i < count; ++i, x += dx, y += dy) WritePixel(x, y, color, bx);
}

// out[0 .. count - 1] read from pixels x .. x + count - 1 of row y, left to right, with BX = bx.
inline void ReadRow(int32_t x, int32_t y, int32_t count, uint16_t bx, uint8_t* out) {
  const pc::PixelRun run{.page = pc::High(bx), .x = x, .y = y, .count = count};
  for (int32_t i = LeftOut(run, out); i < count; ++i) out[i] = ReadPixel(x + i, y, bx);
}

}  // namespace vorpex::bios_spans
