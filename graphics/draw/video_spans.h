// Runs of pixels along one screen row, read and written straight in banked video memory.
//
// A run is cut into pieces where the bank changes. Each piece selects its bank through the
// pixel road's bank caches before touching memory, exactly as the first of its pixels would
// one by one, so the window calls and the bank state afterwards are those of pixel-by-pixel
// access. The pixel road's run operations (pixel_runs.h) decide where runs give the same bytes
// as pixel by pixel; nothing else uses these.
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

// A coordinate that stays whole under steps of 1 in reals. Within the range the conversion to
// an integer is exact, and it costs no call as floor would.
inline bool IsWholeCoordinate(float v) {
  return std::fabs(v) < static_cast<float>(1 << 20) &&
         static_cast<float>(static_cast<int32_t>(v)) == v;
}

// The byte that SetPixel stores for colour: negative colours are drawColor, the low 8 bits.
inline uint8_t PixelByte(float color) {
  int16_t c = pc::ToInt16(color);
  if (c < 0) c = pc::ToInt16(graphicsState.drawColor);
  return static_cast<uint8_t>(c);
}

// Where a pixel lies in banked memory, moved along the linear screen without a division per
// move: the pixel below lies maxX + 1 bytes further on, the next bank begins at offset 0.
class ScreenCursor {
 public:
  ScreenCursor(int32_t x, int32_t y) {
    const pixel_road::BankedLocation at = pixel_road::Locate(x, y);
    bank_ = at.bank;
    offset_ = at.offset;
  }
  pixel_road::BankedLocation at() const { return {bank_, static_cast<uint16_t>(offset_)}; }
  int32_t offset() const { return offset_; }

  // Moves by bytes along the linear screen (negative: backwards).
  void step(int32_t bytes) {
    const int32_t size = graphicsState.bankSize;
    offset_ += bytes;
    if (offset_ >= 0 && offset_ < size) return;
    int32_t banks = offset_ / size;
    if (offset_ % size < 0) --banks;
    bank_ = static_cast<int16_t>(bank_ + banks);
    offset_ -= banks * size;
  }
  // Moves by whole rows.
  void stepRows(int32_t rows) { step(rows * pc::ToInt32(graphicsState.maxX + 1)); }

 private:
  int16_t bank_;
  int32_t offset_;
};

// Pixels x .. x + count - 1 of one row, all in one bank.
struct Piece {
  int32_t x;
  int32_t count;
  pixel_road::BankedLocation at;  // bank and window offset of pixel x
};

// The pieces from pixel x, whose place start gives, over count pixels, left to right.
template <typename Visit>
void ForEachPiece(ScreenCursor start, int32_t x, int32_t count, Visit visit) {
  const int32_t bankSize = graphicsState.bankSize;
  while (count > 0) {
    const int32_t n = std::min(count, bankSize - start.offset());
    visit(Piece{x, n, start.at()});
    start.step(n);
    x += n;
    count -= n;
  }
}
template <typename Visit>
void ForEachPiece(int32_t x, int32_t count, int32_t y, Visit visit) {
  ForEachPiece(ScreenCursor(x, y), x, count, visit);
}

// The pieces from pixel x leftwards over count pixels (x, x - 1, ...), right piece first.
template <typename Visit>
void ForEachPieceLeftwards(ScreenCursor start, int32_t x, int32_t count, Visit visit) {
  while (count > 0) {
    const int32_t n = std::min(count, start.offset() + 1);
    const pixel_road::BankedLocation at = start.at();
    visit(Piece{x - n + 1, n, {at.bank, static_cast<uint16_t>(at.offset - (n - 1))}});
    start.step(-n);
    x -= n;
    count -= n;
  }
}
template <typename Visit>
void ForEachPieceLeftwards(int32_t x, int32_t count, int32_t y, Visit visit) {
  ForEachPieceLeftwards(ScreenCursor(x, y), x, count, visit);
}

// The piece's pixels from `from` (counted in the piece) over n pixels.
inline Piece SubPiece(const Piece& p, int32_t from, int32_t n) {
  return Piece{p.x + from, n, {p.at.bank, static_cast<uint16_t>(p.at.offset + from)}};
}

inline void ReadPiece(const Piece& p, uint8_t* out) {
  pixel_road::SelectReadBank(p.at.bank);
  pc::MachineMemory().readBlock(pixel_road::WindowAddress(graphicsState.readSegment, p.at.offset),
                                out, static_cast<uint32_t>(p.count));
}

inline void WritePiece(const Piece& p, const uint8_t* in) {
  pixel_road::SelectWriteBank(p.at.bank);
  pc::MachineMemory().writeBlock(pixel_road::WindowAddress(graphicsState.writeSegment, p.at.offset),
                                 in, static_cast<uint32_t>(p.count));
}

inline void WritePixelAt(const pixel_road::BankedLocation& at, uint8_t value) {
  pixel_road::SelectWriteBank(at.bank);
  pc::MachineMemory().write8(pixel_road::WindowAddress(graphicsState.writeSegment, at.offset),
                             value);
}

inline void FillPiece(const Piece& p, uint8_t value) {
  pixel_road::SelectWriteBank(p.at.bank);
  pc::MachineMemory().fill(pixel_road::WindowAddress(graphicsState.writeSegment, p.at.offset),
                           value, static_cast<uint32_t>(p.count));
}

}  // namespace vorpex::video_spans
