// Video BIOS pixels and palette: the pixel layout of a mode (write and read pixel are inline
// in video_adapter.h), runs of pixel calls at once, the palette registers and the DAC.
#include "machine/video/video_adapter.h"

#include <cstring>

namespace pc {

// Rebuilds the plane for the current mode. Clearing it first means that no mode, or a text mode,
// leaves no stale base pointer or size from the mode before.
void VideoAdapter::layOutPixels() {
  plane_ = {};
  if (mode_ && !mode_->isText()) {
    plane_ = {vram_.data(),    layout_.lineStride, layout_.pageStride, layout_.pixelBytes,
              mode_->width_px, mode_->height_px,   layout_.pages,      mode_->kind};
  }
  // The table pointer doubles as the switch for run calls: packedRunStart() compares it with
  // kPixelFunctions, so a broken profile makes them return false even in a packed mode.
  const bool packed = plane_.kind == ModeKind::kPacked256 && !profileBroken_;
  packedPixelFunctions_ = packed ? kPixelFunctions : kNoPixelFunctions;
}

// The run's pixels lie on a line, so the first and the last bound them all.
uint8_t* VideoAdapter::packedRunStart(const PixelRun& run) const {
  if (packedPixelFunctions_ != kPixelFunctions || run.count <= 0) return nullptr;
  const PixelPlane& p = plane_;
  // Widened to 64 bits before multiplying, so a long run cannot wrap back into range. From x 10
  // with dx -1, a count of 11 ends at 0 and passes; 12 ends at -1 and is refused.
  const int64_t lastX = run.x + static_cast<int64_t>(run.dx) * (run.count - 1);
  const int64_t lastY = run.y + static_cast<int64_t>(run.dy) * (run.count - 1);
  const auto across = [](int64_t a, int64_t b, uint32_t size) {
    return a >= 0 && b >= 0 && a < size && b < size;
  };
  if (run.page >= p.pages || !across(run.x, lastX, p.width) || !across(run.y, lastY, p.height))
    return nullptr;
  // A packed pixel is one byte, so x is added unscaled; the casts keep their values because
  // negative coordinates were refused above.
  return p.base + (run.page * p.pageStride + static_cast<uint32_t>(run.y) * p.lineStride +
                   static_cast<uint32_t>(run.x));
}

// Returns false with nothing written when the run is refused. With oneColour only colours[0] is
// read; otherwise colours must hold run.count bytes.
bool VideoAdapter::storePixelRun(const PixelRun& run, const uint8_t* colours, bool oneColour) {
  uint8_t* pixel = packedRunStart(run);
  if (!pixel) return false;
  const auto count = static_cast<size_t>(run.count);
  // Bytes from one pixel to the next: with a stride of 320, dx 1 and dy -1 give -319. Only a step
  // of 1 is contiguous and can be filled or copied as a block.
  const ptrdiff_t step = run.dx + static_cast<ptrdiff_t>(run.dy) * plane_.lineStride;
  if (step == 1) {
    if (oneColour) {
      std::memset(pixel, colours[0], count);
    } else {
      std::memcpy(pixel, colours, count);
    }
    return true;
  }
  // With a step of 0 every store hits the same pixel, so the last colour stays.
  for (size_t i = 0; i < count; ++i, pixel += step) *pixel = colours[oneColour ? 0 : i];
  return true;
}

// The caller provides run.count bytes in out, which stay untouched when the result is false.
bool VideoAdapter::loadPixelRun(const PixelRun& run, uint8_t* out) const {
  const uint8_t* pixel = packedRunStart(run);
  if (!pixel) return false;
  const auto count = static_cast<size_t>(run.count);
  const ptrdiff_t step = run.dx + static_cast<ptrdiff_t>(run.dy) * plane_.lineStride;
  if (step == 1) {
    std::memcpy(out, pixel, count);
    return true;
  }
  for (size_t i = 0; i < count; ++i, pixel += step) out[i] = *pixel;
  return true;
}

void VideoAdapter::storeUnpackedPixel(ModeKind kind, uint8_t* p, uint8_t colour) {
  switch (kind) {
    // Bit 7 asks for XOR, and the mask keeps the result to four bits: colour 85h over pixel 3
    // gives 6.
    case ModeKind::kPlanar16:
      *p = static_cast<uint8_t>(colour & 0x80 ? (*p ^ colour) & 0x0F : colour & 0x0F);
      break;
    // The cases fall through from the highest byte down, so the colour lands in byte 0 and the
    // pixel's other bytes become 0.
    case ModeKind::kDirect32: p[3] = 0; [[fallthrough]];
    case ModeKind::kDirect24: p[2] = 0; [[fallthrough]];
    case ModeKind::kDirect15:
    case ModeKind::kDirect16: p[1] = 0; [[fallthrough]];
    default: p[0] = colour; break;
  }
}

void VideoAdapter::setPaletteRegister(uint8_t reg, uint8_t value) {
  attributes_.setReg(reg, value);
}

void VideoAdapter::setAllPaletteRegisters(std::span<const uint8_t, 17> values) {
  for (uint8_t i = 0; i < 16; ++i) attributes_.setReg(i, values[i]);
  attributes_.setReg(AttributeController::kOverscan, values[16]);
}

uint8_t VideoAdapter::paletteRegister(uint8_t reg) const {
  return attributes_.reg(reg);
}

void VideoAdapter::setDacRegister(uint8_t index, DacColour colour) {
  dac_.setEntry(index, colour);
}

// The block wraps from register 255 to register 0, as the DAC's index does.
void VideoAdapter::setDacBlock(uint8_t first, std::span<const DacColour> colours) {
  uint8_t index = first;
  // From first 254, four colours go to 254, 255, 0 and 1.
  for (const DacColour& c : colours) dac_.setEntry(index++, c);
}

DacColour VideoAdapter::dacRegister(uint8_t index) const {
  return dac_.entry(index);
}

}  // namespace pc
