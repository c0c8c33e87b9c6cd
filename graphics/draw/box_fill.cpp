#include "graphics/draw/box_fill.h"

#include <cmath>

#include "graphics/display/graphics_state.h"
#include "graphics/display/pixels.h"
#include "graphics/draw/video_spans.h"

namespace vorpex {

namespace {

// Every SetPixel of a row lands, after the clamping, in one span of that row with one colour,
// so a row is one run; rows that the clamping piles on an edge are filled again, as the
// pixel-by-pixel rule writes them again.
bool FillBoxAsRuns(float left, float top, float right, float bottom, float color) {
  using namespace pixel_road;
  const GraphicsState& gs = graphicsState;
  if (!video_spans::Available() || gs.clipOff != 0 || !video_spans::IsWholeCoordinate(left) ||
      !video_spans::IsWholeCoordinate(top) || !video_spans::IsWholeCoordinate(std::floor(right)) ||
      !video_spans::IsWholeCoordinate(std::floor(bottom))) {
    return false;
  }
  const float lastX = left + std::floor(right - left);
  const int32_t x0 = ClampTo(Absolute(left, gs.viewX1), gs.viewX1, gs.viewX2);
  const int32_t x1 = ClampTo(Absolute(lastX, gs.viewX1), gs.viewX1, gs.viewX2);
  const uint8_t byte = video_spans::PixelByte(color);
  for (float y = top; y <= bottom; y += 1) {
    const int32_t ay = ClampTo(Absolute(y, gs.viewY1), gs.viewY1, gs.viewY2);
    video_spans::ForEachPiece(x0, x1 - x0 + 1, ay, [byte](const video_spans::Piece& p) {
      video_spans::FillPiece(p, byte);
    });
  }
  return true;
}

}  // namespace

void FillBox(float left, float top, float right, float bottom, float color) {
  if (!(left <= right) || FillBoxAsRuns(left, top, right, bottom, color)) return;
  for (float y = top; y <= bottom; y += 1) {
    for (float x = left; x <= right; x += 1) SetPixel(x, y, color);
  }
}

}  // namespace vorpex
