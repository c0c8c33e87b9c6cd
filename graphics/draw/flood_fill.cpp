#include "graphics/draw/flood_fill.h"

#include <vector>

#include "graphics/display/graphics_state.h"
#include "graphics/display/pixels.h"
#include "graphics/draw/screen_read.h"
#include "graphics/draw/video_spans.h"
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
        asRuns_(video_spans::Available()),
        backgroundByte_(background >= 0 && background <= 255 &&
                                background == static_cast<int>(background)
                            ? static_cast<int>(background)
                            : -1) {}

  bool isBackground(int32_t column, int32_t row) const {
    return static_cast<float>(reader_.read(column, row)) == background_;
  }

  // Scans count columns from column `from` in direction step (+1 or -1); returns how many
  // background pixels it painted before it stopped (count when it reached the end).
  int32_t scan(int32_t from, int32_t count, int step, int32_t row) {
    return asRuns_ ? scanRuns(from, count, step, row) : scanPixels(from, count, step, row);
  }

 private:
  int32_t scanPixels(int32_t from, int32_t count, int step, int32_t row) const {
    const GraphicsState& gs = graphicsState;
    for (int32_t k = 0; k < count; ++k) {
      const int32_t column = from + step * k;
      const float x = static_cast<float>(column) - gs.viewX1;
      const float y = static_cast<float>(row) - gs.viewY1;
      if (!isBackground(column, row)) {
        if (border_ >= 0) SetPixel(x, y, border_);
        return k;
      }
      SetPixel(x, y, paint_);
    }
    return count;
  }

  // The same scan a bank piece at a time: read the piece, paint its leading background run,
  // recolour the stopping pixel. The reads ahead of the stop touch nothing but the same bank.
  int32_t scanRuns(int32_t from, int32_t count, int step, int32_t row) {
    int32_t painted = 0;
    bool stopped = false;
    const auto visit = [&](const video_spans::Piece& p) {
      if (stopped) return;
      pixels_.resize(static_cast<size_t>(p.count));
      video_spans::ReadPiece(p, pixels_.data());
      int32_t run = 0;
      while (run < p.count &&
             isBackgroundByte(pixels_[static_cast<size_t>(step > 0 ? run : p.count - 1 - run)])) {
        ++run;
      }
      if (run > 0) {
        video_spans::FillPiece(video_spans::SubPiece(p, step > 0 ? 0 : p.count - run, run),
                               video_spans::PixelByte(paint_));
      }
      painted += run;
      if (run == p.count) return;
      stopped = true;
      if (border_ >= 0) {
        video_spans::FillPiece(video_spans::SubPiece(p, step > 0 ? run : p.count - 1 - run, 1),
                               video_spans::PixelByte(border_));
      }
    };
    if (step > 0) {
      video_spans::ForEachPiece(from, count, row, visit);
    } else {
      video_spans::ForEachPieceLeftwards(from, count, row, visit);
    }
    return painted;
  }

  bool isBackgroundByte(uint8_t b) const { return b == backgroundByte_; }

  ScreenReader reader_;
  float background_;
  float paint_;
  float border_;
  bool asRuns_;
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
