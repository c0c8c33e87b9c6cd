// Runs of points along one screen row (or column) on the pixel road.
//
// Each operation has the effect of its loop of SetPixel, ReadPixel or screen reads point by
// point: the same bytes, the same window moves and bank state, the same registers at the end
// and the same interrupt records. It goes bank by bank straight through video memory where that
// gives all of this, on the BIOS road as an integer loop of the same calls where that gives it,
// and point by point otherwise; the choice is made here, for every caller.
#pragma once

#include <algorithm>
#include <cstdint>
#include <vector>

#include "graphics/display/pixels.h"
#include "graphics/draw/bios_spans.h"
#include "graphics/draw/screen_read.h"
#include "graphics/draw/video_spans.h"

namespace vorpex {

// SetPixel(v, across, color) for v = from, from + 1, ... <= to (from, from - 1, ... >= to when
// backwards); SetPixelsAlongColumn likewise for the y of (across, v). Viewport-relative.
void SetPixelsAlongRow(float from, float to, bool backwards, float across, float color);
void SetPixelsAlongColumn(float across, float from, float to, bool backwards, float color);
// SetPixelsAlongRow(left, right, false, y, color) for y = top, top + 1, ... <= bottom.
void SetPixelsInBox(float left, float top, float right, float bottom, float color);
// The solid box with corners (left, top), (right, bottom): its outline (left edge down, bottom
// edge right, right edge up, top edge left) and then its inside, SetPixelsInBox(left + 1, top + 1,
// right - 1, bottom - 1), where no call is seen and the box is wide and tall enough to have an
// inside: as one fill of its rows, then the window moved where the inside's last pixel leaves
// it. The window moves left out are seen by no one, and the last of them is made again. False,
// with nothing done, where the box must go edge by edge.
bool SetPixelsOfSolidBox(float left, float top, float right, float bottom, float color);

// out holds ReadPixel(x, y) for x = from, from + 1, ... <= to.
void ReadPixelsAlongRow(float from, float to, float y, std::vector<uint8_t>& out);

// How a walk's visit uses each piece it is handed, which decides whether a BIOS row (a piece of
// many pixels, each a call) may stand for its points.
enum class PieceUse : uint8_t {
  kMayStopWithin,  // may stop within a piece, having read beyond the point where it stops
  kWhole,          // reads the whole piece, or writes it
  kReadThenWrite,  // reads the whole piece, then writes it: its calls leave the points' order
};

// Rows of points: row k (1 .. rows) holds count points from viewport-relative (x, y + k - 1),
// x stepping by 1 (by -1 leftwards).
struct PointRows {
  float x;
  float y;
  int32_t count;
  int32_t rows = 1;
  bool leftwards = false;
  // The caller reads or writes video memory itself between pieces (its data lies there), so
  // only point by point keeps the order of its accesses.
  bool dataInVideo = false;
  PieceUse use = PieceUse::kMayStopWithin;
};

// A stretch of a row as the road hands it out: a piece of one bank when the row goes as runs;
// on the BIOS road, where the points' calls go as integer loops, the whole row or one pixel;
// one point otherwise. Its pixels are counted from its left.
class RowPiece {
 public:
  int32_t x() const { return span_.x; }  // absolute column of the leftmost pixel
  int32_t count() const { return span_.count; }
  RowPiece part(int32_t from, int32_t n) const {
    RowPiece p = *this;
    p.span_ = video_spans::SubPiece(span_, from, n);
    return p;
  }

  // The screen under it (a screen read), left to right.
  void read(uint8_t* out) const {
    switch (kind_) {
      case Kind::kBanked: return video_spans::ReadPiece(span_, out);
      case Kind::kBios:
        return bios_spans::ReadRow(span_.x, y_, span_.count, bios_spans::PageWord(), out);
      case Kind::kPoint: out[0] = static_cast<uint8_t>(reader_->read(span_.x, y_)); return;
    }
  }
  // SetPixel of each byte, left to right.
  void write(const uint8_t* in) const {
    switch (kind_) {
      case Kind::kBanked: return video_spans::WritePiece(span_, in);
      case Kind::kBios: return bios_spans::WriteRow(span_.x, y_, span_.count, in);
      case Kind::kPoint: return SetPixel(pointX_, pointY_, in[0]);
    }
  }
  // SetPixel in color on each.
  void fill(float color) const {
    switch (kind_) {
      case Kind::kBanked: return video_spans::FillPiece(span_, video_spans::PixelByte(color));
      case Kind::kBios:
        return bios_spans::FillLine(span_.x, y_, span_.count, 1, 0, video_spans::PixelByte(color));
      case Kind::kPoint: return SetPixel(pointX_, pointY_, color);
    }
  }

 private:
  enum class Kind : uint8_t {
    kBanked,  // span_ holds the bank place of its pixels
    kBios,    // span_.x and span_.count: pixels at whole places that no clamping moves
    kPoint,   // one point, as the loop reached it
  };
  template <typename Visit>
  friend void ForEachRowPiece(const PointRows& rows, Visit visit);
  RowPiece(const video_spans::Piece& span, int32_t y, Kind kind)
      : span_(span), y_(y), kind_(kind) {}

  video_spans::Piece span_;
  int32_t y_;  // absolute row
  Kind kind_;
  float pointX_ = 0, pointY_ = 0;  // one point: its place as the loop reached it
  const ScreenReader* reader_ = nullptr;
};

namespace pixel_runs {

using video_spans::IsWholeCoordinate;

// Bank runs stand in for points only in direct access to packed pixels, and only for points at
// whole coordinates, which steps of 1 in reals move by exactly one pixel.
inline bool RunsServe(float x, float y) {
  return video_spans::Available() && IsWholeCoordinate(x) && IsWholeCoordinate(y);
}

// The same for integer loops of BIOS calls: on the BIOS road, at whole coordinates.
inline bool BiosLoopsServe(float x, float y) {
  return graphicsState.directAccess == 0 && IsWholeCoordinate(x) && IsWholeCoordinate(y);
}

// The absolute pixels of the box with corners (x1, y1) and (x2, y2), in any order, lie inside
// the viewport and the screen, so that no point is moved by the clamping (SetPixel's, and
// ReadPixel's, which is always on) and none is off the screen.
inline bool InsideView(float x1, float y1, float x2, float y2) {
  const GraphicsState& gs = graphicsState;
  const float left = std::min(x1, x2), right = std::max(x1, x2);
  const float top = std::min(y1, y2), bottom = std::max(y1, y2);
  return left >= gs.viewX1 && left >= 0 && right <= gs.viewX2 && right <= gs.maxX &&
         top >= gs.viewY1 && top >= 0 && bottom <= gs.viewY2 && bottom <= gs.maxY;
}

// The rows' points, whose x and y are whole, all inside the view.
inline bool RowsInsideView(const PointRows& rows) {
  if (rows.count <= 0 || rows.rows <= 0) return false;
  const GraphicsState& gs = graphicsState;
  const float first = rows.x + gs.viewX1;
  const auto span = static_cast<float>(rows.count - 1);
  const float top = rows.y + gs.viewY1;
  return InsideView(first, top, rows.leftwards ? first - span : first + span,
                    top + static_cast<float>(rows.rows - 1));
}

// Whether the rows' points go as runs: the one rule for every walk over rows.
inline bool RowsAsRuns(const PointRows& rows) {
  return !rows.dataInVideo && RunsServe(rows.x, rows.y) && RowsInsideView(rows);
}

// Whether the rows' points go on the BIOS road as integer loops of their calls: at whole
// coordinates, none moved by the clamping.
inline bool RowsAsBiosCalls(const PointRows& rows) {
  return BiosLoopsServe(rows.x, rows.y) && RowsInsideView(rows);
}

// Whether those loops may hand out whole rows rather than a pixel at a time. Rows keep the
// points' calls and their order unless the visit reads a row before it writes it; that order
// may change only where no call is seen. A visit that stops within a row would make calls that
// the points do not, and one whose data lies in video memory touches it between the points.
inline bool BiosRowsWhole(const PointRows& rows) {
  if (rows.dataInVideo || rows.leftwards || rows.use == PieceUse::kMayStopWithin) return false;
  return rows.use != PieceUse::kReadThenWrite || pixel_road::CallsMayBeLeftOut();
}

// Whether the rows go as runs, rightwards, all in one bank: then the order in which their pixels
// are written changes neither the bytes nor the window moves.
inline bool RowsInOneBank(const PointRows& rows) {
  if (rows.leftwards || !RowsAsRuns(rows)) return false;
  const GraphicsState& gs = graphicsState;
  const int32_t x = pc::ToInt32(rows.x + gs.viewX1);
  const int32_t top = pc::ToInt32(rows.y + gs.viewY1);
  return pixel_road::Locate(x, top).bank ==
         pixel_road::Locate(x + rows.count - 1, top + rows.rows - 1).bank;
}

}  // namespace pixel_runs

// Calls visit(piece) for the pieces of each row in turn, top row first, each row in its order
// (right piece first leftwards), while visit returns true.
template <typename Visit>
void ForEachRowPiece(const PointRows& rows, Visit visit) {
  const GraphicsState& gs = graphicsState;
  using Kind = RowPiece::Kind;
  if (pixel_runs::RowsAsRuns(rows)) {
    const int32_t x = pc::ToInt32(rows.x + gs.viewX1);
    const int32_t top = pc::ToInt32(rows.y + gs.viewY1);
    bool going = true;
    video_spans::ScreenCursor rowStart(x, top);
    for (int32_t y = top; going && y < top + rows.rows; ++y, rowStart.stepRows(1)) {
      const auto piece = [&](const video_spans::Piece& p) {
        if (going) going = visit(RowPiece(p, y, Kind::kBanked));
      };
      if (rows.leftwards) {
        video_spans::ForEachPieceLeftwards(rowStart, x, rows.count, piece);
      } else {
        video_spans::ForEachPiece(rowStart, x, rows.count, piece);
      }
    }
    return;
  }
  if (pixel_runs::RowsAsBiosCalls(rows)) {
    const int32_t x = pc::ToInt32(rows.x + gs.viewX1);
    const int32_t top = pc::ToInt32(rows.y + gs.viewY1);
    const bool whole = pixel_runs::BiosRowsWhole(rows);
    const int32_t step = rows.leftwards ? -1 : 1;
    for (int32_t y = top; y < top + rows.rows; ++y) {
      if (whole) {
        if (!visit(RowPiece({x, rows.count, {}}, y, Kind::kBios))) return;
        continue;
      }
      for (int32_t i = 0, at = x; i < rows.count; ++i, at += step) {
        if (!visit(RowPiece({at, 1, {}}, y, Kind::kBios))) return;
      }
    }
    return;
  }
  const ScreenReader reader(gs.directAccess != 0);
  const float step = rows.leftwards ? -1.0f : 1.0f;
  for (int32_t k = 1; k <= rows.rows; ++k) {
    const float y = rows.y + static_cast<float>(k) - 1;
    float x = rows.x;
    for (int32_t i = 0; i < rows.count; ++i, x += step) {
      RowPiece point({pc::ToInt32(x + gs.viewX1), 1, {}}, pc::ToInt32(y + gs.viewY1), Kind::kPoint);
      point.pointX_ = x;
      point.pointY_ = y;
      point.reader_ = &reader;
      if (!visit(point)) return;
    }
  }
}

}  // namespace vorpex
