#include "graphics/draw/lines.h"

#include <cmath>

#include "graphics/display/graphics_state.h"
#include "graphics/display/pixels.h"
#include "graphics/draw/pixel_runs.h"
#include "platform/core/convert.h"

namespace vorpex {

namespace {

// Hands points to SetPixel under a 16-bit line style: each point takes the next bit of the
// style word (15 down to 0, then 15 again); a 0 bit leaves the pixel alone unless the colour is 0.
class StyledPen {
 public:
  StyledPen(int16_t style, float color) : style_(static_cast<uint16_t>(style)), color_(color) {}

  void restart() { bit_ = 15; }

  // A solid style in a colour that draws: every point is drawn in the colour.
  bool solid() const { return style_ == 0xFFFF && color_ >= 0; }
  float color() const { return color_; }

  void plot(float x, float y) {
    const int bit = (style_ >> bit_) & 1;
    bit_ = bit_ == 0 ? 15 : bit_ - 1;
    const float pointColor = static_cast<float>(bit) * color_;
    if (pointColor > 0 || color_ == 0) SetPixel(x, y, pointColor);
  }

 private:
  uint16_t style_;
  float color_;
  int bit_ = 15;
};

// A line with x1 != x2: one point per pixel of Euclidean length, the first at (x1, y1) and the
// last at (x2, y2). Ends less than about half a pixel apart give one point, drawn at (x1, y1).
void DrawSlantedLine(float x1, float y1, float x2, float y2, StyledPen& pen) {
  const float length = std::sqrt((x2 - x1) * (x2 - x1) + (y2 - y1) * (y2 - y1));
  const int16_t count = pc::ToInt16(length + 0.501f);
  if (count == 1) {
    pen.plot(x1, y1);
    return;
  }
  const float step = (x2 - x1) / static_cast<float>(count - 1);
  for (int i = 1; i <= count; ++i) {
    const float x = static_cast<float>(i - 1) * step + x1;
    const float y = y1 + (y2 - y1) * (x - x1) / (x2 - x1);
    pen.plot(x, y);
  }
}

// A run of points from `from` while the running coordinate has not passed `to`, forwards or
// backwards, along a row (the running coordinate is x) or a column (it is y); a solid one may
// go straight to video memory.
void DrawStraight(float from, float to, bool backwards, float across, bool row, StyledPen& pen) {
  if (pen.solid()) {
    if (row) return SetPixelsAlongRow(from, to, backwards, across, pen.color());
    return SetPixelsAlongColumn(across, from, to, backwards, pen.color());
  }
  const auto plot = [&](float v) { row ? pen.plot(v, across) : pen.plot(across, v); };
  if (backwards) {
    for (float v = from; v >= to; v -= 1) plot(v);
  } else {
    for (float v = from; v <= to; v += 1) plot(v);
  }
}

// A line with x1 = x2, also the single point: y runs from y1 towards y2 in whole steps.
void DrawVerticalLine(float x, float y1, float y2, StyledPen& pen) {
  DrawStraight(y1, y2, y2 < y1, x, false, pen);
}

// The outline as one path: left edge down, bottom edge right, right edge up, top edge left;
// the style restarts at each edge after the first.
void DrawOutline(float x1, float y1, float x2, float y2, StyledPen& pen) {
  DrawStraight(y1, y2, false, x1, false, pen);
  pen.restart();
  DrawStraight(x1 + 1, x2, false, y2, true, pen);
  pen.restart();
  DrawStraight(y2 - 1, y1, true, x2, false, pen);
  pen.restart();
  DrawStraight(x2 - 1, x1 + 1, true, y1, true, pen);
}

}  // namespace

void DrawLine(float x1, float y1, float x2, float y2, float color, std::string_view option,
              int16_t style) {
  const GraphicsState& gs = graphicsState;
  if (color < 0) color = gs.drawColor;
  if (gs.clipOff != 1) {
    if (x1 < 0) x1 = 0;
    if (y1 < 0) y1 = 0;
    if (x2 > gs.viewX2 - gs.viewX1) x2 = gs.viewX2 - gs.viewX1;
    if (y2 > gs.viewY2 - gs.viewY1) y2 = gs.viewY2 - gs.viewY1;
  }
  StyledPen pen(style, color);
  if (option == "B" || option == "BF") {
    const bool filled = option == "BF" && style == -1;
    if (filled && pen.solid() && SetPixelsOfSolidBox(x1, y1, x2, y2, color)) return;
    DrawOutline(x1, y1, x2, y2, pen);
    if (filled) SetPixelsInBox(x1 + 1, y1 + 1, x2 - 1, y2 - 1, color);
  } else if (x1 != x2) {
    DrawSlantedLine(x1, y1, x2, y2, pen);
  } else {
    DrawVerticalLine(x1, y1, y2, pen);
  }
}

}  // namespace vorpex
