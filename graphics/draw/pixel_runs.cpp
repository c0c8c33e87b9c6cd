#include "graphics/draw/pixel_runs.h"

#include <cmath>
#include <optional>

#include "platform/platform.h"

namespace vorpex {

namespace {

using video_spans::IsWholeCoordinate;
using video_spans::ScreenCursor;

// Fills keep the clamping on: points that it moves land on an edge pixel that the run writes
// anyway, in the same bank, with the same byte.
bool FillAsRuns(float from, float to, float across) {
  return graphicsState.clipOff == 0 && pixel_runs::RunsServe(from, across) &&
         IsWholeCoordinate(std::floor(to));
}

// The last point of from, from +- 1, ... that has not passed to.
float LastPoint(float from, float to, bool backwards) {
  return backwards ? from - std::floor(from - to) : from + std::floor(to - from);
}

bool NoPoint(float from, float to, bool backwards) {
  return backwards ? !(from >= to) : !(from <= to);
}

int32_t ClampedX(float x) {
  const GraphicsState& gs = graphicsState;
  return pixel_road::ClampTo(pixel_road::Absolute(x, gs.viewX1), gs.viewX1, gs.viewX2);
}
inline int32_t ClampedY(float y) {
  const GraphicsState& gs = graphicsState;
  return pixel_road::ClampTo(pixel_road::Absolute(y, gs.viewY1), gs.viewY1, gs.viewY2);
}

template <typename Plot>
void EachPoint(float from, float to, bool backwards, Plot plot) {
  if (backwards) {
    for (float v = from; v >= to; v -= 1) plot(v);
  } else {
    for (float v = from; v <= to; v += 1) plot(v);
  }
}

// On the BIOS road, the points from..to (viewport-relative) along a row, or along a column,
// whose x or y is across, when no clamping moves any of them: the same 0Ch calls as an integer
// loop. False when the points are to go otherwise.
bool FilledByBiosCalls(float from, float to, bool backwards, float across, bool column,
                       float color) {
  const GraphicsState& gs = graphicsState;
  const float last = LastPoint(from, to, backwards);
  if (!pixel_runs::BiosLoopsServe(from, across) || !IsWholeCoordinate(last)) return false;
  const float originAlong = column ? gs.viewY1 : gs.viewX1;
  const float originAcross = column ? gs.viewX1 : gs.viewY1;
  const float a = from + originAlong, b = last + originAlong, c = across + originAcross;
  if (column ? !pixel_runs::InsideView(c, a, c, b) : !pixel_runs::InsideView(a, c, b, c))
    return false;
  const int32_t start = pc::ToInt32(a), count = pc::ToInt32(std::fabs(b - a)) + 1;
  const int32_t step = backwards ? -1 : 1;
  const int32_t at = pc::ToInt32(c);
  const uint8_t byte = video_spans::PixelByte(color);
  if (column) {
    bios_spans::FillLine(at, start, count, 0, step, byte);
  } else {
    bios_spans::FillLine(start, at, count, step, 0, byte);
  }
  return true;
}

// The points one by one, unless runs or BIOS loops serve; false when the caller is to fill them
// as runs.
bool FilledByPoints(float from, float to, bool backwards, float across, bool column, float color) {
  if (NoPoint(from, to, backwards)) return true;
  if (FillAsRuns(from, to, across)) return false;
  if (FilledByBiosCalls(from, to, backwards, across, column, color)) return true;
  EachPoint(from, to, backwards, [&](float v) {
    if (column) {
      SetPixel(across, v, color);
    } else {
      SetPixel(v, across, color);
    }
  });
  return true;
}

}  // namespace

void SetPixelsAlongRow(float from, float to, bool backwards, float across, float color) {
  if (FilledByPoints(from, to, backwards, across, false, color)) return;
  const int32_t a = ClampedX(from);
  const int32_t b = ClampedX(LastPoint(from, to, backwards));
  const uint8_t byte = video_spans::PixelByte(color);
  const auto fill = [byte](const video_spans::Piece& p) { video_spans::FillPiece(p, byte); };
  const ScreenCursor start(a, ClampedY(across));
  if (backwards) {
    video_spans::ForEachPieceLeftwards(start, a, a - b + 1, fill);
  } else {
    video_spans::ForEachPiece(start, a, b - a + 1, fill);
  }
}

void SetPixelsInBox(float left, float top, float right, float bottom, float color) {
  if (!(left <= right)) return;
  if (!FillAsRuns(left, right, top) || !IsWholeCoordinate(std::floor(bottom))) {
    for (float y = top; y <= bottom; y += 1) SetPixelsAlongRow(left, right, false, y, color);
    return;
  }
  const int32_t a = ClampedX(left);
  const int32_t b = ClampedX(LastPoint(left, right, false));
  const uint8_t byte = video_spans::PixelByte(color);
  const auto fill = [byte](const video_spans::Piece& p) { video_spans::FillPiece(p, byte); };
  const int32_t rowBytes = pc::ToInt32(graphicsState.maxX + 1);
  const int32_t width = b - a + 1;
  const GraphicsState& gs = graphicsState;
  const float last = LastPoint(top, bottom, false);
  if (width == rowBytes && IsWholeCoordinate(gs.viewY1) && top >= 0 &&
      last + gs.viewY1 <= gs.viewY2) {
    // Rows as wide as the screen, none moved by the clamping, are one stretch of the linear
    // screen: they go as one run, in the same order of bytes and banks.
    const int32_t first = ClampedY(top);
    video_spans::ForEachPiece(ScreenCursor(a, first), a, width * (ClampedY(last) - first + 1),
                              fill);
    return;
  }
  // Rows that the clamping piles on an edge are filled again, as the point rule writes them.
  std::optional<ScreenCursor> cursor;
  int32_t cursorRow = 0;
  for (float y = top; y <= bottom; y += 1) {
    const int32_t ay = ClampedY(y);
    if (cursor) {
      cursor->step((ay - cursorRow) * rowBytes);
    } else {
      cursor.emplace(a, ay);
    }
    cursorRow = ay;
    video_spans::ForEachPiece(*cursor, a, width, fill);
  }
}

bool SetPixelsOfSolidBox(float left, float top, float right, float bottom, float color) {
  const GraphicsState& gs = graphicsState;
  if (!pixel_road::CallsMayBeLeftOut() || !FillAsRuns(left, right, top)) return false;
  if (!IsWholeCoordinate(right) || !IsWholeCoordinate(bottom)) return false;
  if (!(left + 1 < right && top + 1 < bottom)) return false;
  if (!pixel_runs::InsideView(left + gs.viewX1, top + gs.viewY1, right + gs.viewX1,
                              bottom + gs.viewY1))
    return false;
  SetPixelsInBox(left, top, right, bottom, color);
  const int32_t x = ClampedX(right - 1), y = ClampedY(bottom - 1);
  pixel_road::SelectWriteBank(pixel_road::Locate(x, y, gs.writeBank).bank);
  return true;
}

void SetPixelsAlongColumn(float across, float from, float to, bool backwards, float color) {
  if (FilledByPoints(from, to, backwards, across, true, color)) return;
  const int32_t a = ClampedY(from);
  const int32_t b = ClampedY(LastPoint(from, to, backwards));
  const int32_t step = backwards ? -1 : 1;
  const int32_t stride = step * pc::ToInt32(graphicsState.maxX + 1);
  const uint8_t byte = video_spans::PixelByte(color);
  ScreenCursor cursor(ClampedX(across), a);
  for (int32_t y = a;; y += step) {
    video_spans::WritePixelAt(cursor.at(), byte);
    if (y == b) break;
    cursor.step(stride);
  }
}

// Runs, or on the BIOS road the 0Dh calls without a video-state query each, only where calls may
// be left out: ReadPixel asks for the video state before every pixel, a call the trace would
// show; in direct access it does not use the answer, and unseen, the answer cannot change
// within a row. The last pixel goes through ReadPixel, so the registers end as the
// point-by-point reads leave them.
void ReadPixelsAlongRow(float from, float to, float y, std::vector<uint8_t>& out) {
  out.clear();
  if (NoPoint(from, to, false)) return;
  const GraphicsState& gs = graphicsState;
  const float last = LastPoint(from, to, false);
  const bool direct = pixel_runs::RunsServe(from, y);
  if (!pixel_road::CallsMayBeLeftOut() || !(direct || pixel_runs::BiosLoopsServe(from, y)) ||
      !IsWholeCoordinate(last) ||
      !pixel_runs::InsideView(from + gs.viewX1, y + gs.viewY1, last + gs.viewX1, y + gs.viewY1)) {
    EachPoint(from, to, false,
              [&](float x) { out.push_back(static_cast<uint8_t>(ReadPixel(x, y))); });
    return;
  }
  const int32_t left = pc::ToInt32(from + gs.viewX1);
  const int32_t row = pc::ToInt32(y + gs.viewY1);
  const int32_t count = pc::ToInt32(last - from);  // all but the last
  out.resize(static_cast<size_t>(count) + 1);
  if (direct) {
    video_spans::ForEachPiece(left, count, row, [&](const video_spans::Piece& p) {
      video_spans::ReadPiece(p, out.data() + (p.x - left));
    });
  } else if (count > 0) {
    pixel_road::AskVideoState();  // BX of every 0Dh call: the page in BH
    bios_spans::ReadRow(left, row, count, gs.outRegs.BX, out.data());
  }
  out.back() = static_cast<uint8_t>(ReadPixel(last, y));
}

}  // namespace vorpex
