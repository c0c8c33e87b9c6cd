#include "graphics/draw/box_fill.h"

#include <cmath>
#include <optional>

#include "graphics/display/graphics_state.h"
#include "graphics/display/pixels.h"
#include "graphics/draw/video_spans.h"

namespace vorpex {

namespace {

using video_spans::Piece;
using video_spans::ScreenCursor;

// Whole coordinates in direct access with the clamping on: the points of a row (or column)
// land, once the clamping has moved them, on one span of it, each pixel in turn.
bool RunsApply(float from, float to, float across) {
  return video_spans::Available() && graphicsState.clipOff == 0 &&
         video_spans::IsWholeCoordinate(from) && video_spans::IsWholeCoordinate(std::floor(to)) &&
         video_spans::IsWholeCoordinate(across);
}

// The last point of from, from +- 1, ... that has not passed to.
float LastPoint(float from, float to, bool backwards) {
  return backwards ? from - std::floor(from - to) : from + std::floor(to - from);
}

int32_t ClampedX(float x) {
  const GraphicsState& gs = graphicsState;
  return pixel_road::ClampTo(pixel_road::Absolute(x, gs.viewX1), gs.viewX1, gs.viewX2);
}
int32_t ClampedY(float y) {
  const GraphicsState& gs = graphicsState;
  return pixel_road::ClampTo(pixel_road::Absolute(y, gs.viewY1), gs.viewY1, gs.viewY2);
}

void FillSpan(const ScreenCursor& start, int32_t a, int32_t b, bool backwards, uint8_t byte) {
  const auto fill = [byte](const Piece& p) { video_spans::FillPiece(p, byte); };
  if (backwards) {
    video_spans::ForEachPieceLeftwards(start, a, a - b + 1, fill);
  } else {
    video_spans::ForEachPiece(start, a, b - a + 1, fill);
  }
}

}  // namespace

bool FillRowAsRun(float from, float to, bool backwards, float y, float color) {
  if (!RunsApply(from, to, y)) return false;
  if (backwards ? from < to : from > to) return true;  // no point at all
  const int32_t a = ClampedX(from);
  const int32_t b = ClampedX(LastPoint(from, to, backwards));
  FillSpan(ScreenCursor(a, ClampedY(y)), a, b, backwards, video_spans::PixelByte(color));
  return true;
}

bool FillColumnAsRun(float x, float from, float to, bool backwards, float color) {
  if (!RunsApply(from, to, x)) return false;
  if (backwards ? from < to : from > to) return true;
  const int32_t ax = ClampedX(x);
  const int32_t a = ClampedY(from);
  const int32_t b = ClampedY(LastPoint(from, to, backwards));
  const int32_t step = backwards ? -1 : 1;
  const uint8_t byte = video_spans::PixelByte(color);
  ScreenCursor cursor(ax, a);
  for (int32_t y = a;; y += step) {
    video_spans::WritePixelAt(cursor.at(), byte);
    if (y == b) break;
    cursor.stepRows(step);
  }
  return true;
}

void FillBox(float left, float top, float right, float bottom, float color) {
  if (!(left <= right)) return;
  // Rows that the clamping piles on an edge are filled again, as the point rule writes them.
  if (RunsApply(left, right, top) && video_spans::IsWholeCoordinate(std::floor(bottom))) {
    const int32_t a = ClampedX(left);
    const int32_t b = ClampedX(LastPoint(left, right, false));
    const uint8_t byte = video_spans::PixelByte(color);
    std::optional<ScreenCursor> cursor;
    int32_t cursorRow = 0;
    for (float y = top; y <= bottom; y += 1) {
      const int32_t ay = ClampedY(y);
      if (cursor) {
        cursor->stepRows(ay - cursorRow);
      } else {
        cursor.emplace(a, ay);
      }
      cursorRow = ay;
      FillSpan(*cursor, a, b, false, byte);
    }
    return;
  }
  for (float y = top; y <= bottom; y += 1) {
    for (float x = left; x <= right; x += 1) SetPixel(x, y, color);
  }
}

}  // namespace vorpex
