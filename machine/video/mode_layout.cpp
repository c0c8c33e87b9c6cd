/*
 * Turns a video mode into byte counts: what one scan line and one page take, how many pages fit
 * and how far the CPU can reach. ModeProblem judges a mode's own numbers first, then calls
 * LayOutMode on a copy without bytesPerLine to learn the shortest line the mode can have.
 */
#include "machine/video/mode_layout.h"

#include <algorithm>

namespace pc {

ModeLayout LayOutMode(const VideoMode& mode, uint32_t vramBytes) {
  ModeLayout l;
  const uint32_t w = mode.width_px;
  const uint32_t h = mode.height_px;
  const auto line = [&mode](uint32_t natural) {
    // A mode's bytesPerLine can only lengthen the line; 0 leaves the natural length.
    return std::max<uint32_t>(natural, mode.bytesPerLine);
  };
  uint32_t room = vramBytes;
  l.pixelBytes = mode.pixelBytes();
  switch (mode.kind) {
    case ModeKind::kText:
      // For 80 x 25 cells, 160 * 25 = 4000 bytes round up to 4096, so the 32 KiB buffer holds 8
      // pages.
      l.bytesPerScanLine = line(mode.columns() * 2u);
      // Pages of whole 256-byte blocks, as many as the text buffer holds.
      l.pageBytes = (l.bytesPerScanLine * mode.rows() + 255u) & ~255u;
      l.cpuBytes = kTextBufferBytes;
      l.lineStride = l.bytesPerScanLine;
      l.pageStride = l.pageBytes;
      room = kTextBufferBytes;
      break;
    case ModeKind::kPlanar16:
      l.bytesPerScanLine = line(w / 8);
      // All four planes count towards VRAM, while the strides below count one stored byte per
      // pixel: 640 x 480 takes 80 * 480 * 4 = 153600 bytes but has a page stride of 307200.
      l.pageBytes = l.bytesPerScanLine * h * 4;
      l.cpuBytes = vramBytes / 4;
      l.lineStride = l.bytesPerScanLine * 8;
      l.pageStride = l.lineStride * h;
      break;
    default:
      l.bytesPerScanLine = line(w * l.pixelBytes);
      l.pageBytes = l.bytesPerScanLine * h;
      l.cpuBytes = vramBytes;
      l.lineStride = l.bytesPerScanLine;
      l.pageStride = l.pageBytes;
      break;
  }
  l.pictures = l.pageBytes == 0 ? 0 : room / l.pageBytes;
  l.pages = static_cast<uint8_t>(std::min<uint32_t>(8, l.pictures));
  return l;
}

std::string ModeProblem(const VideoMode& mode) {
  constexpr uint32_t kMaxPixels = 4096;
  constexpr uint32_t kMaxCells = 255;
  const uint8_t cell = mode.charHeight;
  // The cell height must be checked before rows() divides by it.
  if (cell != 8 && cell != 14 && cell != 16) return "a character cell is 8x8, 8x14 or 8x16";
  if (mode.isText()) {
    if (mode.width_px % 8 != 0 || mode.height_px % cell != 0 || mode.columns() < 1 ||
        mode.rows() < 1 || mode.columns() > kMaxCells || mode.rows() > kMaxCells)
      return "a text mode has 1 to 255 columns and rows";
  } else if (mode.width_px < 1 || mode.height_px < 1 || mode.width_px > kMaxPixels ||
             mode.height_px > kMaxPixels) {
    return "a picture is 1 to 4096 pixels wide and high";
  }
  if (mode.kind == ModeKind::kPlanar16 && mode.width_px % 8 != 0)
    return "a planar picture is a multiple of 8 pixels wide";
  // Zero video memory will do here, since the line length does not depend on it.
  ModeLayout natural =
      LayOutMode(VideoMode{mode.number, mode.kind, mode.width_px, mode.height_px, cell}, 0);
  if (mode.bytesPerLine != 0 && mode.bytesPerLine < natural.bytesPerScanLine)
    return "a scan line takes at least " + std::to_string(natural.bytesPerScanLine) + " bytes";
  return "";
}

}  // namespace pc
