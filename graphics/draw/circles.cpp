#include "graphics/draw/circles.h"

#include "graphics/draw/circle_pixels.h"
#include "graphics/draw/circle_points.h"

#include "graphics/display/graphics_state.h"
#include "graphics/display/pixels.h"

namespace vorpex {

void DrawCircle(float cx, float cy, float radius, float color, float start, float end,
                float aspect) {
  const GraphicsState& gs = graphicsState;
  if (color < 0) color = gs.drawColor;
  const circle_points::Arc arc = circle_points::ArcOf(cx, cy, radius, start, end, aspect,
                                                      gs.viewX2 - gs.viewX1, gs.viewY2 - gs.viewY1);
  // Points off the viewport are piled on its edge, whatever clipOff says.
  const auto rulePoint = [color](float x, float y) { SetPixel(x, y, color); };
  if (gs.directAccess == 0 || !pixel_road::CallsMayBeLeftOut() ||
      !circle_pixels::Steppable(arc, gs.viewX1, gs.viewY1)) {
    circle_points::ForEach(arc, rulePoint);
    return;
  }
  // Where no call is seen, a point on the pixel just stored is left out: the byte already holds
  // the colour, and the window already shows its bank.
  const int16_t pixelColor = pixel_road::PixelColor(color);
  bool anyStored = false;
  int32_t lastX = 0, lastY = 0;
  circle_pixels::ForEach(
      arc, gs.viewX1, gs.viewY1,
      [&](int32_t x, int32_t y) {
        if (anyStored && x == lastX && y == lastY) return;
        anyStored = true;
        lastX = x;
        lastY = y;
        pixel_road::SetWholePixelDirect(static_cast<float>(x), static_cast<float>(y), pixelColor);
      },
      [&](float x, float y) {
        anyStored = false;
        rulePoint(x, y);
      });
}

}  // namespace vorpex
