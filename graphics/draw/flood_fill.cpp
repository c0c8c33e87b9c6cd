#include "graphics/draw/flood_fill.h"

#include <cstring>
#include <memory>
#include <vector>

#include "graphics/display/graphics_state.h"
#include "graphics/display/pixels.h"
#include "graphics/draw/pixel_runs.h"
#include "graphics/draw/screen_read.h"
#include "platform/core/convert.h"

namespace vorpex {

namespace {

// The scans of one fill: from a start column in one direction, painting background pixels
// until a pixel of another colour, which is recoloured in border when border >= 0.
class RowFiller {
 public:
  RowFiller(float background, float paint, float border)
      : reader_(graphicsState.directAccess != 0),
        background_(background),
        paint_(paint),
        border_(border),
        backgroundByte_(background >= 0 && background <= 255 &&
                                background == static_cast<int>(background)
                            ? static_cast<int>(background)
                            : -1) {}

  bool isBackground(int32_t column, int32_t row) const {
    return static_cast<float>(reader_.read(column, row)) == background_;
  }

  // Scans count columns from column `from` in direction step (+1 or -1); returns how many
  // background pixels it painted before it stopped (count when it reached the end). A piece of
  // the road is read whole, its leading background run painted, the stopping pixel recoloured;
  // the reads ahead of the stop touch nothing but the same bank.
  int32_t scan(int32_t from, int32_t count, int step, int32_t row) {
    const GraphicsState& gs = graphicsState;
    const PointRows points{.x = static_cast<float>(from) - gs.viewX1,
                           .y = static_cast<float>(row) - gs.viewY1,
                           .count = count,
                           .leftwards = step < 0};
    int32_t painted = 0;
    ForEachRowPiece(points, [&](const RowPiece& p) {
      const int32_t n = p.count();
      uint8_t* const pixels = PieceBuffer(n);
      p.read(pixels);
      const int32_t run = BackgroundRun(pixels, n, step < 0);
      if (run > 0) p.part(step > 0 ? 0 : n - run, run).fill(paint_);
      painted += run;
      if (run == n) return true;
      if (border_ >= 0) p.part(step > 0 ? run : n - 1 - run, 1).fill(border_);
      return false;
    });
    return painted;
  }

 private:
  // Room for n bytes from the start of a 64-byte line, wherever the heap put the buffer: the
  // copy out of video memory then stores whole lines. (Placed across lines by the heap, it made
  // a 640 x 480 fill up to a fifth slower.)
  uint8_t* PieceBuffer(int32_t n) {
    constexpr size_t kLine = 64;
    pixels_.resize(static_cast<size_t>(n) + kLine - 1);
    void* at = pixels_.data();
    size_t room = pixels_.size();
    return static_cast<uint8_t*>(std::align(kLine, static_cast<size_t>(n), at, room));
  }

  // How many of the n bytes, from the first on (from the last back when fromEnd), are the
  // background, eight at a time where eight are.
  int32_t BackgroundRun(const uint8_t* bytes, int32_t n, bool fromEnd) const {
    if (backgroundByte_ < 0) return 0;
    const uint64_t eight = 0x0101010101010101u * static_cast<uint8_t>(backgroundByte_);
    int32_t run = 0;
    for (uint64_t word = 0; run + 8 <= n; run += 8) {
      std::memcpy(&word, bytes + (fromEnd ? n - run - 8 : run), 8);
      if (word != eight) break;
    }
    while (run < n && bytes[fromEnd ? n - 1 - run : run] == backgroundByte_) ++run;
    return run;
  }

  ScreenReader reader_;
  float background_;
  float paint_;
  float border_;
  int backgroundByte_;  // the background as a byte; -1 when no byte can show it
  std::vector<uint8_t> pixels_;
};

}  // namespace

void FloodFill(float x, float y, float paint, float border) {
  const GraphicsState& gs = graphicsState;
  if (paint < 0) paint = gs.drawColor;
  const float sx = x + gs.viewX1;
  const float sy = y + gs.viewY1;
  if (sx < gs.viewX1 || sy < gs.viewY1 || sx > gs.viewX2 || sy > gs.viewY2) return;
  const float background = gs.viewFill < 0 ? 0.0f : gs.viewFill;

  RowFiller filler(background, paint, border);
  if (!filler.isBackground(pc::ToInt32(sx), pc::ToInt32(sy))) return;
  const int32_t c0 = pc::ToInt16(sx);
  const int32_t r0 = pc::ToInt16(sy);
  const auto viewX1 = pc::ToInt32(gs.viewX1);
  const auto viewX2 = pc::ToInt32(gs.viewX2);
  // A row scans right from the seed column, then left from the column before it; a left scan
  // that stops at its first pixel ends the pass. With the seed on the left edge no row stops.
  const auto fillRow = [&](int32_t row) {
    if (c0 <= viewX2) filler.scan(c0, viewX2 - c0 + 1, +1, row);
    if (c0 - 1 < viewX1) return true;
    return filler.scan(c0 - 1, c0 - viewX1, -1, row) > 0;
  };
  for (int32_t row = r0; row >= gs.viewY1; --row) {
    if (!fillRow(row)) break;
  }
  for (int32_t row = r0 + 1; row <= gs.viewY2; ++row) {
    if (!fillRow(row)) break;
  }
}

}  // namespace vorpex
