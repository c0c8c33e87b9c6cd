#include "graphics/draw/images.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

#include "graphics/display/graphics_state.h"
#include "graphics/display/pixels.h"
#include "graphics/draw/image_buffer.h"
#include "graphics/draw/pixel_runs.h"
#include "graphics/draw/put_clip.h"
#include "graphics/draw/raster_op.h"
#include "graphics/draw/screen_read.h"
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

// Whether the data of width x height bytes lies in video memory, where point by point alone keeps
// the order of its accesses among the screen's.
bool BufferInVideo(const BufferWalk& buffer, int32_t width, int32_t height) {
  return width > 0 && height > 0 &&
         buffer.address() + static_cast<uint64_t>(width) * static_cast<uint64_t>(height) >
             pc::Memory::kVideoStart;
}

// The screen's rows read into the buffer a road piece at a time.
void CapturePackedRows(const ScreenRect& r, BufferWalk& buffer) {
  const GraphicsState& gs = graphicsState;
  pc::Memory& memory = pc::MachineMemory();
  std::vector<uint8_t> bytes;
  const PointRows rows{.x = static_cast<float>(r.left) - gs.viewX1,
                       .y = static_cast<float>(r.top) - gs.viewY1,
                       .count = r.width,
                       .rows = r.height,
                       .dataInVideo = BufferInVideo(buffer, r.width, r.height),
                       .use = PieceUse::kWhole};
  ForEachRowPiece(rows, [&](const RowPiece& p) {
    bytes.resize(static_cast<size_t>(p.count()));
    p.read(bytes.data());
    memory.writeBlock(buffer.address(), bytes.data(), static_cast<uint32_t>(p.count()));
    buffer.advance(static_cast<uint32_t>(p.count()));
    return !buffer.pastMemory();
  });
}

void CapturePlanarRows(const ScreenRect& r, BufferWalk& buffer) {
  const ScreenReader reader = ImageScreenReader();
  PlaneRows planes;
  for (auto& plane : planes) plane.assign(ListLength(r.width), 0);
  for (int32_t y = r.top; y < r.top + r.height && !buffer.pastMemory(); ++y) {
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

// The stored bytes of a put in the order of its points, read from the buffer a band at a time;
// from a buffer in video memory only as the points take them, between the screen's accesses.
class StoredBytes {
 public:
  StoredBytes(uint32_t address, uint32_t total, bool inVideo)
      : memory_(pc::MachineMemory()), next_(address), left_(total), inVideo_(inVideo) {}

  const uint8_t* take(uint32_t n) {
    if (used_ + n > band_.size()) {
      constexpr uint32_t kBandBytes = 65536;
      band_.resize(inVideo_ ? n : std::min(std::max(n, kBandBytes), left_));
      memory_.readBlock(next_, band_.data(), static_cast<uint32_t>(band_.size()));
      used_ = 0;
    }
    const uint8_t* bytes = band_.data() + used_;
    used_ += n;
    next_ += n;
    left_ -= n;
    return bytes;
  }

 private:
  pc::Memory& memory_;
  uint32_t next_;  // linear address of the next byte to take
  uint32_t left_;  // bytes not yet taken
  bool inVideo_;
  std::vector<uint8_t> band_;
  size_t used_ = 0;
};

// Each road piece of the rows written with the bytes that take(n) gives for its n pixels.
template <typename Take>
void WriteRows(const PointRows& rows, Take take) {
  ForEachRowPiece(rows, [&](const RowPiece& p) {
    p.write(take(static_cast<uint32_t>(p.count())));
    return true;
  });
}

// Point by point, only the points that can show: for puts far larger than the screen.
void PutPackedPoints(float x0, float y0, int32_t width, int32_t height, Action action,
                     BufferWalk& buffer) {
  const ScreenReader reader = ImageScreenReader();
  const PutClip across = PutClip::Across(width, height);
  const PutClip down = PutClip::Down(width, height);
  for (int32_t row = 1; row <= height; ++row) {
    const float y = y0 + static_cast<float>(row) - 1;
    if (!down.shows(y, y0 + static_cast<float>(row + 1) - 1, row == height)) {
      buffer.advance(static_cast<uint32_t>(width));
      continue;
    }
    float x = x0;
    for (int32_t column = 1; column <= width; ++column, x += 1) {
      const uint8_t stored = buffer.fetch();
      if (across.shows(x, x + 1, column == width)) PutPixel(x, y, stored, action, 0xFF, reader);
    }
  }
}

// Each road piece takes its bytes, combines them with the screen under it when the action needs
// that, and writes them.
void PutPackedRows(float x0, float y0, int32_t width, int32_t height, Action action,
                   BufferWalk& buffer) {
  const PointRows rows{.x = x0,
                       .y = y0,
                       .count = width,
                       .rows = height,
                       .dataInVideo = BufferInVideo(buffer, width, height),
                       .use = ReadsScreen(action) ? PieceUse::kReadThenWrite : PieceUse::kWhole};
  if (width <= 0 || height <= 0) return;
  if (PutClip::Needed(width, height)) return PutPackedPoints(x0, y0, width, height, action, buffer);
  StoredBytes stored(buffer.address(), static_cast<uint32_t>(width * height), rows.dataInVideo);
  if (action == Action::kPset) return WriteRows(rows, [&](uint32_t n) { return stored.take(n); });
  std::vector<uint8_t> screen, out;
  ForEachRowPiece(rows, [&](const RowPiece& p) {
    const auto n = static_cast<uint32_t>(p.count());
    const uint8_t* const bytes = stored.take(n);
    screen.resize(n);
    out.resize(n);
    if (ReadsScreen(action)) p.read(screen.data());
    ApplyActionToRun(action, bytes, screen.data(), out.data(), p.count());
    p.write(out.data());
    return true;
  });
}

void PutPlanarRows(float x0, float y0, int32_t width, int32_t height, Action action,
                   BufferWalk& buffer) {
  const ScreenReader reader = ImageScreenReader();
  PlaneRows planes;
  for (auto& plane : planes) plane.assign(ListLength(width), 0);
  const PutClip across = PutClip::Across(width, height);
  const PutClip down = PutClip::Down(width, height);
  for (int32_t row = 1; row <= height; ++row) {
    const float y = y0 + static_cast<float>(row) - 1;
    if (!down.shows(y, y0 + static_cast<float>(row + 1) - 1, row == height)) {
      buffer.advance(
          static_cast<uint32_t>(4 * BitRowBytes(static_cast<int32_t>(planes[0].size()))));
      continue;
    }
    for (auto& plane : planes) FetchBitRow(buffer, plane);
    float x = x0;
    for (size_t i = 0; i < planes[0].size(); ++i, x += 1) {
      if (!across.shows(x, x + 1, i + 1 == planes[0].size())) continue;
      const auto stored = static_cast<int16_t>(planes[0][i] | planes[1][i] << 1 |
                                               planes[2][i] << 2 | planes[3][i] << 3);
      PutPixel(x, y, stored, action, 0x0F, reader);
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

bool PutHeldImage(float x, float y, int32_t width, int32_t height, const uint8_t* bytes) {
  const GraphicsState& gs = graphicsState;
  if (gs.planes != 1 || gs.bitsPerPixel != 8 || width <= 0 || height <= 0 ||
      PutClip::Needed(width, height))
    return false;
  const PointRows rows{.x = x, .y = y, .count = width, .rows = height, .use = PieceUse::kWhole};
  WriteRows(rows, [&](uint32_t n) {
    const uint8_t* const taken = bytes;
    bytes += n;
    return taken;
  });
  return true;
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
