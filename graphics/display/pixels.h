// The pixel road: every drawing operation ends in one of these four operations.
//
// Direct access sees the screen as one linear byte array, row after row, through a VESA
// window that maps one bank (one granularity unit) at a time; the bank caches writeBank and
// readBank make the window move (4F05h) only when a pixel lies in another bank. BIOS access
// goes through int 10h functions 0Ch and 0Dh.
#pragma once

#include <cstdint>
#include <cstring>

#include "graphics/display/graphics_state.h"
#include "graphics/display/interrupts.h"
#include "graphics/display/video_state_query.h"
#include "platform/core/convert.h"

#if defined(__SSE__)
#include <xmmintrin.h>
#endif

namespace vorpex {

void SetPixel(float x, float y, float color);                // plot at viewport-relative x, y
int16_t ReadPixel(float x, float y);                         // colour at viewport-relative x, y
void WriteBankedPixel(int32_t x, int32_t y, int16_t color);  // store a byte at absolute x, y
int16_t ReadBankedPixel(int32_t x, int32_t y);               // byte at absolute x, y

namespace pixel_road {

// pc::ToInt32 of a real: the x86 conversion to 32 bits rounds as it does and gives the same
// integer indefinite outside the range, in one instruction without the range check.
inline int32_t RoundToInt32(float v) {
#if defined(__SSE__)
  return _mm_cvtss_si32(_mm_set_ss(v));
#else
  return pc::ToInt32(v);
#endif
}

// Where a pixel lies in banked video memory.
struct BankedLocation {
  int16_t bank;     // window position in granularity units
  uint16_t offset;  // byte within the window's segment
};

// Address = (maxX + 1) * y + x, bank = floor(address / bankSize), offset = address mod bankSize,
// with x and y given as the reals of whole numbers: the address is worked out in reals.
// Most pixels lie in the bank of the pixel before, the one a window shows: that bank, when
// given as `likely` and not negative, is checked first, a multiply and a compare in place of
// the division, with the same answer.
inline BankedLocation LocateWhole(float x, float y, int16_t likely) {
  const GraphicsState& g = graphicsState;
  const int32_t address = RoundToInt32((g.maxX + 1.0f) * y + x);
  const int32_t size = g.bankSize;
  if (size <= 0) [[unlikely]]
    return {INT16_MIN, pc::LowWord(address)};  // no banks: only a refused mode
  if (likely >= 0) {
    const int64_t within = int64_t{address} - int64_t{likely} * size;
    if (static_cast<uint64_t>(within) < static_cast<uint64_t>(size)) [[likely]]
      return {likely, pc::LowWord(within)};
  }
  int32_t bank = address / size;
  const int32_t offset = address % size;
  if (offset < 0) --bank;  // floor for addresses above the screen
  return {pc::ToInt16(bank), pc::LowWord(offset)};
}
inline BankedLocation Locate(int32_t x, int32_t y, int16_t likely = -1) {
  return LocateWhole(static_cast<float>(x), static_cast<float>(y), likely);
}

// The colour SetPixel plots: negative colours are drawColor.
inline int16_t PixelColor(float color) {
  const int16_t c = pc::ToInt16(color);
  return c < 0 ? pc::ToInt16(graphicsState.drawColor) : c;
}

// Moves a window with 4F05h; the caller has updated the bank caches.
void MoveWindow(int16_t window, int16_t bank);

inline void SelectWriteBank(int16_t bank) {
  GraphicsState& g = graphicsState;
  if (g.writeBank == bank) [[likely]]
    return;
  g.writeBank = bank;
  if (g.readWindow == g.writeWindow) g.readBank = bank;
  MoveWindow(g.writeWindow, bank);
}

inline void SelectReadBank(int16_t bank) {
  GraphicsState& g = graphicsState;
  if (g.readBank == bank) [[likely]]
    return;
  g.readBank = bank;
  if (g.readWindow == g.writeWindow) g.writeBank = bank;
  MoveWindow(g.readWindow, bank);
}

inline uint32_t WindowAddress(int32_t segment, uint16_t offset) {
  return (pc::Unsigned16(segment) << 4) + offset;
}

// Viewport-relative coordinates made absolute and, when asked, moved onto the viewport.
inline int32_t Absolute(float v, float origin) {
  return pc::ToInt32(v + origin);
}
inline int32_t ClampTo(int32_t v, float low, float high) {
  if (v < low) return pc::ToInt32(low);
  if (v > high) return pc::ToInt32(high);
  return v;
}

// The same as reals: the integer a conversion gives, as a real. A 32-bit integer that a
// conversion of a real gives goes back to that real exactly (below 2^24 every integer is a
// real; above, the real was whole already), so ToInt32 of the result is the integer again, and
// the pixel's address needs no conversion back.
inline float Whole(float v) {
  return static_cast<float>(RoundToInt32(v));
}
inline float AbsoluteWhole(float v, float origin) {
  return Whole(v + origin);
}
inline float ClampWhole(float v, float low, float high) {
  if (v < low) [[unlikely]]
    return Whole(low);
  if (v > high) [[unlikely]]
    return Whole(high);
  return v;
}

// clipOff == 0, tested on its bits (+0 or -0): one integer test in place of a compare of reals.
// A copy, not std::bit_cast: the page's C++ library has none.
inline bool ClippingOn() {
  uint32_t bits;
  std::memcpy(&bits, &graphicsState.clipOff, sizeof bits);
  return (bits & 0x7FFF'FFFF) == 0;
}

// BX with BH = the page.
inline uint16_t PageInBh(float page) {
  return pc::LowWord(static_cast<int32_t>(pc::ToInt16(page)) * 256);
}

// SetPixel through int 10h 0Ch, in whole numbers from the rounding on.
[[gnu::always_inline]] inline void SetPixelThroughBios(float x, float y, float color) {
  GraphicsState& g = graphicsState;
  int32_t ax = Absolute(x, g.viewX1);
  int32_t ay = Absolute(y, g.viewY1);
  if (ClippingOn()) {
    ax = ClampTo(ax, g.viewX1, g.viewX2);
    ay = ClampTo(ay, g.viewY1, g.viewY2);
  }
  g.inRegs.AX = pc::Word(0x0C, pc::Low(static_cast<uint16_t>(PixelColor(color))));
  g.inRegs.BX = PageInBh(g.page);
  g.inRegs.CX = pc::LowWord(ax);
  g.inRegs.DX = pc::LowWord(ay);
  Interrupt(0x10);
}

// The byte at a banked place, through the write window (WriteAt) or the read window (ReadAt).
inline void WriteAt(BankedLocation at, int16_t color) {
  SelectWriteBank(at.bank);
  pc::WriteWindowByte(pc::LowWord(graphicsState.writeSegment), at.offset,
                      static_cast<uint8_t>(color));
}

inline int16_t ReadAt(BankedLocation at) {
  SelectReadBank(at.bank);
  return pc::MachineMemory().readWindow(pc::LowWord(graphicsState.readSegment), at.offset);
}

}  // namespace pixel_road

inline void WriteBankedPixel(int32_t x, int32_t y, int16_t color) {
  pixel_road::WriteAt(pixel_road::Locate(x, y, graphicsState.writeBank), color);
}

inline int16_t ReadBankedPixel(int32_t x, int32_t y) {
  return pixel_road::ReadAt(pixel_road::Locate(x, y, graphicsState.readBank));
}

namespace pixel_road {

// SetPixel's direct road from the absolute position on, given as the reals of whole numbers:
// moved onto the viewport unless clipping is off, and stored.
[[gnu::always_inline]] inline void SetWholePixelDirect(float ax, float ay, int16_t color) {
  const GraphicsState& g = graphicsState;
  if (ClippingOn()) {
    ax = ClampWhole(ax, g.viewX1, g.viewX2);
    ay = ClampWhole(ay, g.viewY1, g.viewY2);
  }
  WriteAt(LocateWhole(ax, ay, g.writeBank), color);
}

}  // namespace pixel_road

[[gnu::always_inline]] inline void SetPixel(float x, float y, float color) {
  using namespace pixel_road;
  const GraphicsState& g = graphicsState;
  if (g.directAccess == 0) {
    SetPixelThroughBios(x, y, color);
    return;
  }
  const float ax = AbsoluteWhole(x, g.viewX1);
  const float ay = AbsoluteWhole(y, g.viewY1);
  SetWholePixelDirect(ax, ay, PixelColor(color));
}

// ReadPixel through int 10h 0Dh, in whole numbers from the rounding on. Where the video-state
// query may be left out, only its BX is worked out: the read-pixel call that follows loads
// every register afresh.
[[gnu::always_inline]] inline int16_t ReadPixelThroughBios(float x, float y) {
  using namespace pixel_road;
  GraphicsState& g = graphicsState;
  const bool known = VideoStateKnown();
  if (!known) AskVideoState();
  const int32_t ax = ClampTo(Absolute(x, g.viewX1), g.viewX1, g.viewX2);
  const int32_t ay = ClampTo(Absolute(y, g.viewY1), g.viewY1, g.viewY2);
  g.inRegs.AX = 0x0D00;
  g.inRegs.BX = known ? pc::Word(lastVideoState.page, pc::Low(g.inRegs.BX)) : g.outRegs.BX;
  g.inRegs.CX = pc::LowWord(ax);
  g.inRegs.DX = pc::LowWord(ay);
  Interrupt(0x10);
  return pc::Low(g.outRegs.AX);
}

[[gnu::always_inline]] inline int16_t ReadPixel(float x, float y) {
  using namespace pixel_road;
  GraphicsState& g = graphicsState;
  if (g.directAccess == 0) return ReadPixelThroughBios(x, y);
  AskVideoState();
  const float ax = ClampWhole(AbsoluteWhole(x, g.viewX1), g.viewX1, g.viewX2);
  const float ay = ClampWhole(AbsoluteWhole(y, g.viewY1), g.viewY1, g.viewY2);
  return ReadAt(LocateWhole(ax, ay, g.readBank));
}

}  // namespace vorpex
