#include "graphics/draw/flood_fill.h"

#include "graphics/display/graphics_state.h"
#include "graphics/display/pixels.h"
#include "graphics/draw/screen_read.h"
#include "platform/core/convert.h"

namespace vorpex {

namespace {

class RowFiller {
 public:
  RowFiller(int16_t seedColumn, float background, float paint, float border)
      : reader_(graphicsState.directAccess != 0),
        seedColumn_(seedColumn),
        background_(background),
        paint_(paint),
        border_(border) {}

  bool isBackground(int32_t column, int32_t row) const {
    return static_cast<float>(reader_.read(column, row)) == background_;
  }

  // Scans the row right from the seed column, then left from the column before it; returns
  // false when the pass must stop: the left scan met a non-background pixel at once.
  bool fillRow(int32_t row) const {
    const GraphicsState& gs = graphicsState;
    if (seedColumn_ <= gs.viewX2) {
      for (int32_t column = seedColumn_; column <= gs.viewX2; ++column) {
        if (!visit(column, row)) break;
      }
    }
    if (seedColumn_ - 1 < gs.viewX1) return true;
    if (!visit(seedColumn_ - 1, row)) return false;
    for (int32_t column = seedColumn_ - 2; column >= gs.viewX1; --column) {
      if (!visit(column, row)) break;
    }
    return true;
  }

 private:
  // Paints a background pixel and returns true, or recolours the stopping pixel and returns false.
  bool visit(int32_t column, int32_t row) const {
    const GraphicsState& gs = graphicsState;
    const float x = static_cast<float>(column) - gs.viewX1;
    const float y = static_cast<float>(row) - gs.viewY1;
    if (isBackground(column, row)) {
      SetPixel(x, y, paint_);
      return true;
    }
    if (border_ >= 0) SetPixel(x, y, border_);
    return false;
  }

  ScreenReader reader_;
  int16_t seedColumn_;
  float background_;
  float paint_;
  float border_;
};

}  // namespace

void FloodFill(float x, float y, float paint, float border) {
  const GraphicsState& gs = graphicsState;
  if (paint < 0) paint = gs.drawColor;
  const float sx = x + gs.viewX1;
  const float sy = y + gs.viewY1;
  if (sx < gs.viewX1 || sy < gs.viewY1 || sx > gs.viewX2 || sy > gs.viewY2) return;
  const float background = gs.viewFill < 0 ? 0.0f : gs.viewFill;

  const int16_t seedColumn = pc::ToInt16(sx);
  const int16_t seedRow = pc::ToInt16(sy);
  const RowFiller filler(seedColumn, background, paint, border);
  if (!filler.isBackground(pc::ToInt32(sx), pc::ToInt32(sy))) return;
  for (int32_t row = seedRow; row >= gs.viewY1; --row) {
    if (!filler.fillRow(row)) break;
  }
  for (int32_t row = seedRow + 1; row <= gs.viewY2; ++row) {
    if (!filler.fillRow(row)) break;
  }
}

}  // namespace vorpex
