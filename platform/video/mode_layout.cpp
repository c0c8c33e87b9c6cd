/*
 * Works out the sizes, strides and page count of a mode for a given amount of video memory;
 * modeInfo() builds its answer from them.
 */
#include "platform/video/mode_layout.h"

#include <algorithm>

namespace pc {

ModeLayout LayOutMode(const VideoMode& mode, uint32_t vramBytes) {
  ModeLayout l;
  const uint32_t w = mode.width_px;
  const uint32_t h = mode.height_px;
  uint32_t room = vramBytes;
  switch (mode.kind) {
    case ModeKind::kText:
      l.bytesPerScanLine = mode.columns() * 2u;
      // Pages of whole 256-byte blocks, as many as the text buffer holds.
      l.pageBytes = (l.bytesPerScanLine * mode.rows() + 255u) & ~255u;
      l.cpuBytes = kTextBufferBytes;
      l.pixelBytes = 2;
      l.lineStride = l.bytesPerScanLine;
      l.pageStride = l.pageBytes;
      room = kTextBufferBytes;
      break;
    case ModeKind::kPlanar16:
      l.bytesPerScanLine = w / 8;
      // Counts all four planes: 640 x 480 takes 80 * 480 * 4 = 153600 bytes. The strides below
      // count one byte per pixel instead.
      l.pageBytes = l.bytesPerScanLine * h * 4;
      l.cpuBytes = vramBytes / 4;
      l.pixelBytes = 1;
      l.lineStride = w;
      l.pageStride = w * h;
      break;
    case ModeKind::kPacked256:
    case ModeKind::kDirect15:
    case ModeKind::kDirect16:
      l.pixelBytes = mode.kind == ModeKind::kPacked256 ? 1 : 2;
      l.bytesPerScanLine = w * l.pixelBytes;
      l.pageBytes = l.bytesPerScanLine * h;
      l.cpuBytes = vramBytes;
      l.lineStride = l.bytesPerScanLine;
      l.pageStride = l.pageBytes;
      break;
  }
  // Zero means the mode does not fit, and modeInfo() then leaves its supported bit clear.
  l.pages = static_cast<uint8_t>(std::min<uint32_t>(8, room / l.pageBytes));
  return l;
}

}  // namespace pc
