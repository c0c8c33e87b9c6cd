// Runs of pixels along one screen row, read and written straight in banked video memory.
//
// A run is cut into pieces where the bank changes. Each piece selects its bank through the
// pixel road's bank caches before touching memory, exactly as the first of its pixels would
// one by one, so the window calls and the bank state afterwards are those of pixel-by-pixel
// access. Callers use runs only where pixel-by-pixel access would give the same bytes: direct
// access to packed pixels, whole-number coordinates, nothing moved by the viewport clamping.
#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "graphics/display/graphics_state.h"
#include "graphics/display/pixels.h"
#include "platform/platform.h"

namespace vorpex::video_spans {

// Whether runs can stand in for the pixel road in the current mode.
inline bool Available() {
  const GraphicsState& g = graphicsState;
  // Addresses stay below 2^24, where the road's real arithmetic is exact.
  return g.directAccess != 0 && g.planes != 4 && g.bankSize > 0 &&
         (g.maxX + 1) * (g.maxY + 1) <= static_cast<float>(1 << 24);
}

// A coordinate that stays whole under steps of 1 in reals.
inline bool IsWholeCoordinate(float v) {
  return std::fabs(v) < static_cast<float>(1 << 20) && v == std::floor(v);
}

// The byte that SetPixel stores for colour: negative colours are drawColor, the low 8 bits.
inline uint8_t PixelByte(float color) {
  int16_t c = pc::ToInt16(color);
  if (c < 0) c = pc::ToInt16(graphicsState.drawColor);
  return static_cast<uint8_t>(c);
}

// Pixels x .. x + count - 1 of row y, all in one bank.
struct Piece {
  int32_t x;
  int32_t count;
  pixel_road::BankedLocation at;  // bank and window offset of pixel x
};

// The pieces of row y from x over count pixels, left to right.
template <typename Visit>
void ForEachPiece(int32_t x, int32_t count, int32_t y, Visit visit) {
  const int32_t bankSize = graphicsState.bankSize;
  while (count > 0) {
    const pixel_road::BankedLocation at = pixel_road::Locate(x, y);
    const int32_t n = std::min(count, bankSize - static_cast<int32_t>(at.offset));
    visit(Piece{x, n, at});
    x += n;
    count -= n;
  }
}

// The pieces of row y from x leftwards over count pixels (x, x - 1, ...), right piece first.
template <typename Visit>
void ForEachPieceLeftwards(int32_t x, int32_t count, int32_t y, Visit visit) {
  while (count > 0) {
    const pixel_road::BankedLocation at = pixel_road::Locate(x, y);
    const int32_t n = std::min(count, static_cast<int32_t>(at.offset) + 1);
    const int32_t first = x - n + 1;
    visit(Piece{first, n, {at.bank, static_cast<uint16_t>(at.offset - (n - 1))}});
    x -= n;
    count -= n;
  }
}

// The piece's pixels from `from` (counted in the piece) over n pixels.
inline Piece SubPiece(const Piece& p, int32_t from, int32_t n) {
  return Piece{p.x + from, n, {p.at.bank, static_cast<uint16_t>(p.at.offset + from)}};
}

inline void ReadPiece(const Piece& p, uint8_t* out) {
  pixel_road::SelectReadBank(p.at.bank);
  pc::CurrentMachine().memory().readBlock(
      pixel_road::WindowAddress(graphicsState.readSegment, p.at.offset), out,
      static_cast<uint32_t>(p.count));
}

inline void WritePiece(const Piece& p, const uint8_t* in) {
  pixel_road::SelectWriteBank(p.at.bank);
  pc::CurrentMachine().memory().writeBlock(
      pixel_road::WindowAddress(graphicsState.writeSegment, p.at.offset), in,
      static_cast<uint32_t>(p.count));
}

inline void FillPiece(const Piece& p, uint8_t value) {
  pixel_road::SelectWriteBank(p.at.bank);
  pc::CurrentMachine().memory().fill(
      pixel_road::WindowAddress(graphicsState.writeSegment, p.at.offset), value,
      static_cast<uint32_t>(p.count));
}

}  // namespace vorpex::video_spans
