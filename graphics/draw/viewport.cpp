#include "graphics/draw/viewport.h"

#include <algorithm>

#include "graphics/display/graphics_state.h"
#include "graphics/draw/lines.h"
#include "platform/core/convert.h"

namespace vorpex {

namespace {

// One axis of the corner limits: out-of-range corners move in, a collapsed axis takes the screen.
void LimitAxis(float& low, float& high, float max) {
  if (low < 0) low = 0;
  if (high > max) high = max;
  if (low > max) low = 0;
  if (high < 0) high = max;
  if (high <= low) {
    low = 0;
    high = max;
  }
}

}  // namespace

void SetViewport(float x1, float y1, float x2, float y2, float fill, float border) {
  GraphicsState& gs = graphicsState;
  gs.viewX1 = pc::ToInt16(x1);
  gs.viewY1 = pc::ToInt16(y1);
  gs.viewX2 = pc::ToInt16(x2);
  gs.viewY2 = pc::ToInt16(y2);
  // Each limit is applied to both axes before the next one; the axes do not interact, so
  // limiting one axis fully and then the other gives the same corners.
  LimitAxis(gs.viewX1, gs.viewX2, gs.maxX);
  LimitAxis(gs.viewY1, gs.viewY2, gs.maxY);
  gs.viewFill = std::max(fill, 0.0f);
  gs.viewBorder = border;

  DrawLine(0, 0, gs.viewX2 - gs.viewX1, gs.viewY2 - gs.viewY1, gs.viewFill, "BF", -1);
  if (gs.viewBorder > 0) {
    const float left = std::max(gs.viewX1 - 1, 0.0f);
    const float top = std::max(gs.viewY1 - 1, 0.0f);
    const float right = std::min(gs.viewX2 + 1, gs.maxX);
    const float bottom = std::min(gs.viewY2 + 1, gs.maxY);
    gs.clipOff = 1;
    DrawLine(left - gs.viewX1, top - gs.viewY1, right - gs.viewX1, bottom - gs.viewY1,
             gs.viewBorder, "B", -1);
    gs.clipOff = 0;
  }
}

}  // namespace vorpex
