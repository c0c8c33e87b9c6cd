#include <algorithm>
#include <cstdint>
#include <vector>

#include "graphics/mouse/box_outline.h"
#include "graphics/mouse/mouse_calls.h"
#include "graphics/mouse/mouse_pick.h"
#include "graphics/mouse/pick_screen.h"

namespace vorpex {

namespace {

// The rubber band: the outline drawn in mouseCursorColor and the colours under it, one slot
// per pixel visit in the order of the walk.
class RubberBand {
 public:
  RubberBand(const PickScreen& screen, const float& anchorX, const float& anchorY)
      : screen_(screen), anchorX_(anchorX), anchorY_(anchorY) {
    const GraphicsState& g = graphicsState;
    slots_.resize(static_cast<size_t>(std::max<int16_t>(0, pc::ToInt16((g.maxX + g.maxY) * 2))));
  }

  // Draws the outline to (qx, qy), keeping in each slot the colour its pixel had before this
  // draw; a pixel visited twice keeps that colour in both of its slots.
  void draw(int16_t qx, int16_t qy) {
    const int16_t color = graphicsState.mouseCursorColor;
    WalkOutline(pc::ToInt16(anchorX_), pc::ToInt16(anchorY_), qx, qy,
                [&](int32_t x, int32_t y, int32_t slot, int32_t first) {
                  const int16_t old = screen_.read(x, y);
                  screen_.write(x, y, color);
                  const uint8_t under = slot == first ? static_cast<uint8_t>(old) : at(first);
                  at(slot) = under;
                });
  }

  // Puts back the colours under the outline to (qx, qy).
  void erase(int16_t qx, int16_t qy) {
    WalkOutline(
        pc::ToInt16(anchorX_), pc::ToInt16(anchorY_), qx, qy,
        [&](int32_t x, int32_t y, int32_t slot, int32_t) { screen_.write(x, y, at(slot)); });
  }

 private:
  // Slot n (from 1). The array holds the longest outline between two on-screen points; it grows
  // only if a driver reports a corner off the screen.
  uint8_t& at(int32_t slot) {
    if (static_cast<size_t>(slot) > slots_.size()) slots_.resize(static_cast<size_t>(slot));
    return slots_[static_cast<size_t>(slot) - 1];
  }

  const PickScreen& screen_;
  const float& anchorX_;  // the caller's x1, y1, read afresh at each walk
  const float& anchorY_;
  std::vector<uint8_t> slots_;
};

}  // namespace

void MousePickBox(float& x1, float& y1, float& x2, float& y2, float& button) {
  using mouse_calls::Driver;
  const PickScreen screen;
  RubberBand band(screen, x1, y1);
  MousePickPoint(x1, y1, button);
  float moved = 1;
  Driver(0x000B);
  mouse_calls::ButtonInfo(mouse_calls::kReleaseInfo, pc::ToInt16(button));
  const GraphicsState& g = graphicsState;
  int16_t cx, cy;
  int16_t ox = 0, oy = 0;
  bool released;
  do {
    released = mouse_calls::ButtonInfo(mouse_calls::kReleaseInfo, pc::ToInt16(button)).count > 0;
    Driver(0x0003);
    cy = pc::ToInt16(mouse_calls::ToScreen(g.outRegs.DX, g.mouseScaleY));
    cx = pc::ToInt16(mouse_calls::ToScreen(g.outRegs.CX, g.mouseScaleX));
    if (moved != 0) {
      band.draw(cx, cy);
      ox = cx;
      oy = cy;
    }
    moved = mouse_calls::ReadMotion();
    if (moved != 0 || released) band.erase(ox, oy);
  } while (!released);
  x2 = cx;
  y2 = cy;
}

}  // namespace vorpex
