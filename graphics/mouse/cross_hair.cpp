#include "graphics/mouse/cross_hair.h"

#include <cmath>

#include "graphics/mouse/mouse_calls.h"

namespace vorpex {

namespace {

constexpr int kArm = 8;  // pixels on either side of the centre

using mouse_calls::Driver;

// Driver units at which a pick starts along one axis: where the last pick ended, or, when
// there is none (-1), a whole number of grid steps near the middle of the range.
uint16_t StartPosition(float scale, int16_t last, float rangeLow, float rangeHigh) {
  const int16_t grid = pc::ToInt16(scale);
  const int16_t at = static_cast<int16_t>(pc::LowWord(static_cast<int32_t>(grid) * last));
  if (at >= 0) return pc::LowWord(at);
  const float steps =
      std::floor((rangeLow + rangeHigh) / (2 * mouse_calls::Measured(scale)) + 0.001f);
  return pc::LowWord(pc::ToInt16(static_cast<float>(grid) * steps));
}

}  // namespace

CrossHair::CrossHair() {
  GraphicsState& g = graphicsState;
  g.inRegs.CX = StartPosition(g.mouseScaleX, g.mouseLastX, g.mouseRangeX1, g.mouseRangeX2);
  g.inRegs.DX = StartPosition(g.mouseScaleY, g.mouseLastY, g.mouseRangeY1, g.mouseRangeY2);
  Driver(0x0004);
  readPointer();
  cx_ = newX_;
  cy_ = newY_;
  save();
  moved_ = 1;
  Driver(0x000B);
}

void CrossHair::follow() {
  readPointer();
  if (moved_ != 0) {
    restore();
    cx_ = newX_;
    cy_ = newY_;
    save();
    draw();
  }
  moved_ = mouse_calls::ReadMotion();
}

void CrossHair::finish() {
  graphicsState.mouseLastX = newX_;
  graphicsState.mouseLastY = newY_;
  restore();
}

void CrossHair::readPointer() {
  Driver(0x0003);
  const GraphicsState& g = graphicsState;
  newY_ = pc::ToInt16(mouse_calls::ToScreen(g.outRegs.DX, g.mouseScaleY));
  newX_ = pc::ToInt16(mouse_calls::ToScreen(g.outRegs.CX, g.mouseScaleX));
}

void CrossHair::save() {
  for (int k = -kArm; k <= kArm; ++k) {
    under_[k + kArm] = screen_.read(cx_ + k, cy_);
    under_[k + kArm + 17] = screen_.read(cx_, cy_ + k);
  }
}

void CrossHair::draw() const {
  const int16_t color = graphicsState.mouseCursorColor;
  for (int k = -kArm; k <= kArm; ++k) {
    screen_.write(cx_ + k, cy_, color);
    screen_.write(cx_, cy_ + k, color);
  }
}

void CrossHair::restore() const {
  for (int k = -kArm; k <= kArm; ++k) {
    screen_.write(cx_ + k, cy_, under_[k + kArm]);
    screen_.write(cx_, cy_ + k, under_[k + kArm + 17]);
  }
}

}  // namespace vorpex
