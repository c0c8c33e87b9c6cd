#include "graphics/draw/images.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

#include "graphics/display/graphics_state.h"
#include "graphics/display/pixels.h"
#include "graphics/draw/image_buffer.h"
#include "graphics/draw/raster_op.h"
#include "graphics/draw/screen_read.h"
#include "graphics/draw/video_spans.h"
#include "platform/core/convert.h"

namespace vorpex {

namespace {

bool IsPlanar() {
  return graphicsState.planes == 4;
}

// The screen is read straight from video memory only in packed modes with direct access.
ScreenReader ImageScreenReader() {
  return ScreenReader(graphicsState.directAccess != 0 && !IsPlanar());
}

using PlaneRows = std::array<std::vector<uint8_t>, 4>;  // bit 0, 1, 2, 3 of each pixel

// Every plane list holds max(width, 0) entries: a width beyond 16 bits draws nothing.
size_t ListLength(int32_t width) {
  return width > 0 ? static_cast<size_t>(width) : 0;
}

// The data of width x height bytes lies in conventional memory, out of the video windows' way.
bool BufferInRam(const BufferWalk& buffer, int32_t width, int32_t height) {
  return buffer.address() + static_cast<uint64_t>(width) * static_cast<uint64_t>(height) <=
         pc::Memory::kVideoStart;
}

// Rows on the screen copied as runs; the same reads, in the same banks, as pixel by pixel.
bool CapturePackedAsRuns(const ScreenRect& r, BufferWalk& buffer) {
  const GraphicsState& gs = graphicsState;
  if (!video_spans::Available() || r.width <= 0 || r.height <= 0 || r.left < 0 || r.top < 0 ||
      r.left + r.width - 1 > gs.maxX || r.top + r.height - 1 > gs.maxY ||
      !BufferInRam(buffer, r.width, r.height)) {
    return false;
  }
  std::vector<uint8_t> row(static_cast<size_t>(r.width));
  pc::Memory& memory = pc::MachineMemory();
  video_spans::ScreenCursor rowStart(r.left, r.top);
  for (int32_t y = r.top; y < r.top + r.height; ++y, rowStart.stepRows(1)) {
    video_spans::ForEachPiece(rowStart, r.left, r.width, [&](const video_spans::Piece& p) {
      video_spans::ReadPiece(p, row.data() + (p.x - r.left));
    });
    memory.writeBlock(buffer.address(), row.data(), static_cast<uint32_t>(r.width));
    buffer.advance(static_cast<uint32_t>(r.width));
  }
  return true;
}

void CapturePackedRows(const ScreenRect& r, BufferWalk& buffer) {
  if (CapturePackedAsRuns(r, buffer)) return;
  const ScreenReader reader = ImageScreenReader();
  for (int32_t y = r.top; y < r.top + r.height; ++y) {
    for (int32_t x = r.left; x < r.left + r.width; ++x) {
      buffer.store(static_cast<uint8_t>(reader.read(x, y)));
    }
  }
}

void CapturePlanarRows(const ScreenRect& r, BufferWalk& buffer) {
  const ScreenReader reader = ImageScreenReader();
  PlaneRows planes;
  for (auto& plane : planes) plane.assign(ListLength(r.width), 0);
  for (int32_t y = r.top; y < r.top + r.height; ++y) {
    for (size_t i = 0; i < planes[0].size(); ++i) {
      const int16_t color = reader.read(r.left + static_cast<int32_t>(i), y);
      for (int p = 0; p < 4; ++p) planes[p][i] = (color >> p) & 1;
    }
    for (const auto& plane : planes) StoreBitRow(plane, buffer);
  }
}

// One pixel of a put: combine with the screen at the unmoved absolute position, then plot.
void PutPixel(float x, float y, int16_t stored, Action action, int16_t mask,
              const ScreenReader& reader) {
  const GraphicsState& gs = graphicsState;
  int16_t screen = 0;
  if (ReadsScreen(action))
    screen = reader.read(pc::ToInt32(x + gs.viewX1), pc::ToInt32(y + gs.viewY1));
  SetPixel(x, y, ApplyAction<int16_t>(action, stored, screen, mask));
}

// An image wholly inside the viewport, put as runs: each piece reads the screen (when the action
// needs it) and writes its pixels in the same banks as pixel by pixel; nothing is clamped.
bool PutPackedAsRuns(float x0, float y0, int32_t width, int32_t height, Action action,
                     BufferWalk& buffer) {
  const GraphicsState& gs = graphicsState;
  if (!video_spans::Available() || width <= 0 || height <= 0 ||
      !video_spans::IsWholeCoordinate(x0) || !video_spans::IsWholeCoordinate(y0)) {
    return false;
  }
  const int32_t left = pc::ToInt32(x0 + gs.viewX1);
  const int32_t top = pc::ToInt32(y0 + gs.viewY1);
  if (left < gs.viewX1 || top < gs.viewY1 || left + width - 1 > gs.viewX2 ||
      top + height - 1 > gs.viewY2 || !BufferInRam(buffer, width, height)) {
    return false;
  }
  // The buffer is read in bands of whole rows; one row of the screen and of the result.
  const auto n = static_cast<size_t>(width);
  const int32_t bandRows = std::max<int32_t>(1, std::min<int32_t>(height, 65536 / width));
  std::vector<uint8_t> band(static_cast<size_t>(bandRows) * n);
  std::vector<uint8_t> line(action == Action::kPset ? 0 : 2 * n);
  uint8_t* const screen = line.empty() ? nullptr : line.data();
  uint8_t* const out = line.empty() ? nullptr : line.data() + n;
  pc::Memory& memory = pc::MachineMemory();
  video_spans::ScreenCursor rowStart(left, top);
  for (int32_t first = 0; first < height; first += bandRows) {
    const int32_t rowsHere = std::min(bandRows, height - first);
    memory.readBlock(buffer.address(), band.data(), static_cast<uint32_t>(rowsHere * width));
    buffer.advance(static_cast<uint32_t>(rowsHere * width));
    for (int32_t r = 0; r < rowsHere; ++r) {
      const uint8_t* const stored = band.data() + static_cast<size_t>(r) * n;
      video_spans::ForEachPiece(rowStart, left, width, [&](const video_spans::Piece& p) {
        const size_t from = static_cast<size_t>(p.x - left);
        if (action == Action::kPset) return video_spans::WritePiece(p, stored + from);
        if (ReadsScreen(action)) video_spans::ReadPiece(p, screen + from);
        ApplyActionToRun(action, stored + from, screen + from, out + from, p.count);
        video_spans::WritePiece(p, out + from);
      });
      rowStart.stepRows(1);
    }
  }
  return true;
}

void PutPackedRows(float x0, float y0, int32_t width, int32_t height, Action action,
                   BufferWalk& buffer) {
  if (PutPackedAsRuns(x0, y0, width, height, action, buffer)) return;
  const ScreenReader reader = ImageScreenReader();
  for (int32_t row = 1; row <= height; ++row) {
    float x = x0;
    const float y = y0 + static_cast<float>(row) - 1;
    for (int32_t column = 1; column <= width; ++column) {
      PutPixel(x, y, buffer.fetch(), action, 0xFF, reader);
      x += 1;
    }
  }
}

void PutPlanarRows(float x0, float y0, int32_t width, int32_t height, Action action,
                   BufferWalk& buffer) {
  const ScreenReader reader = ImageScreenReader();
  PlaneRows planes;
  for (auto& plane : planes) plane.assign(ListLength(width), 0);
  for (int32_t row = 1; row <= height; ++row) {
    for (auto& plane : planes) FetchBitRow(buffer, plane);
    float x = x0;
    const float y = y0 + static_cast<float>(row) - 1;
    for (size_t i = 0; i < planes[0].size(); ++i) {
      const auto stored = static_cast<int16_t>(planes[0][i] | planes[1][i] << 1 |
                                               planes[2][i] << 2 | planes[3][i] << 3);
      PutPixel(x, y, stored, action, 0x0F, reader);
      x += 1;
    }
  }
}

}  // namespace

void CaptureImage(float x1, float y1, float x2, float y2, float segment, float offset) {
  const ScreenRect rect = CaptureRect(x1, y1, x2, y2);
  const GraphicsState& gs = graphicsState;

  const int32_t bitsPerPlane = pc::FloorToInt32(gs.bitsPerPixel / gs.planes + 0.001);
  BufferWalk buffer(segment, offset);
  buffer.setHeader(pc::LowWord(static_cast<int64_t>(rect.width) * bitsPerPlane),
                   static_cast<uint16_t>(rect.height));
  if (IsPlanar()) {
    CapturePlanarRows(rect, buffer);
  } else {
    CapturePackedRows(rect, buffer);
  }
}

void PutImage(float x, float y, float segment, float offset, std::string_view action) {
  const GraphicsState& gs = graphicsState;
  const Action act = ParseAction(action);
  BufferWalk buffer(segment, offset);
  const auto rowLength = static_cast<int16_t>(buffer.headerWord(0));
  const auto height = static_cast<int16_t>(buffer.headerWord(1));
  // The current mode decides how the row length is read, not the mode of the capture.
  const int16_t width = pc::ToInt16(std::floor(rowLength * gs.planes / gs.bitsPerPixel + 0.001));
  if (IsPlanar()) {
    PutPlanarRows(x, y, width, height, act, buffer);
  } else {
    PutPackedRows(x, y, width, height, act, buffer);
  }
}

}  // namespace vorpex
