// The VESA BIOS extension: controller and mode information blocks, mode set, window control.
#include <algorithm>
#include <array>

#include "platform/core/memory_map.h"
#include "platform/video/video_adapter.h"
#include "platform/video/video_rom.h"

namespace pc {

namespace {

constexpr uint16_t kInfoBlockBytes = 256;      // before VBE 2.0, or without "VBE2" asked for
constexpr uint16_t kInfoBlockBytesVbe2 = 512;  // "VBE2" in the buffer and a 2.0 card
constexpr uint16_t kInfoReservedOffset = 34;   // the reserved part of the controller block
constexpr uint16_t kModeInfoBytes = 256;
constexpr uint16_t kModeNoClear = 0x8000;  // 4F02h: keep video memory
constexpr uint16_t kModeLinear = 0x4000;   // 4F02h: linear frame buffer (not offered)
constexpr uint16_t kModeNumberMask = 0x01FF;

// A block assembled in host memory and then stored at ES:DI.
class Block {
 public:
  explicit Block(size_t size) : bytes_(size, 0) {}
  void byte(size_t at, uint8_t v) { bytes_[at] = v; }
  void word(size_t at, uint16_t v) {
    bytes_[at] = static_cast<uint8_t>(v);
    bytes_[at + 1] = static_cast<uint8_t>(v >> 8);
  }
  void farPointer(size_t at, uint16_t segment, uint16_t offset) {
    word(at, offset);
    word(at + 2, segment);
  }
  void store(Memory& memory, uint16_t segment, uint16_t offset) const {
    for (size_t i = 0; i < bytes_.size(); ++i)
      memory.write8(segment, static_cast<uint16_t>(offset + i), bytes_[i]);
  }

 private:
  std::vector<uint8_t> bytes_;
};

// Memory model byte of the mode information block.
uint8_t MemoryModel(ModeKind kind) {
  switch (kind) {
    case ModeKind::kText: return 0x00;
    case ModeKind::kPlanar16: return 0x03;
    case ModeKind::kPacked256: return 0x04;
    case ModeKind::kDirect15:
    case ModeKind::kDirect16: return 0x06;
  }
  return 0x04;
}

}  // namespace

VesaStatus VideoAdapter::controllerInfo(uint16_t segment, uint16_t offset) {
  const bool vbe2Asked = memory_.read8(segment, offset) == 'V' &&
                         memory_.read8(segment, static_cast<uint16_t>(offset + 1)) == 'B' &&
                         memory_.read8(segment, static_cast<uint16_t>(offset + 2)) == 'E' &&
                         memory_.read8(segment, static_cast<uint16_t>(offset + 3)) == '2';
  const bool vbe2 = vbe2Asked && profile_.versionMajor >= 2;
  Block b(vbe2 ? kInfoBlockBytesVbe2 : kInfoBlockBytes);
  b.byte(0, 'V');
  b.byte(1, 'E');
  b.byte(2, 'S');
  b.byte(3, 'A');
  b.byte(4, profile_.versionMinor);
  b.byte(5, profile_.versionMajor);
  b.farPointer(6, kVideoRomSegment, kRomOemString);
  // Capabilities (10..13) stay 0: a fixed 6-bit DAC.
  const uint16_t listOffset = profile_.modeListInInfoBlock
                                  ? static_cast<uint16_t>(offset + kInfoReservedOffset)
                                  : kRomModeList;
  b.farPointer(14, profile_.modeListInInfoBlock ? segment : kVideoRomSegment, listOffset);
  b.word(18, static_cast<uint16_t>(profile_.vramBytes() / 65536));
  if (profile_.versionMajor >= 2) {
    b.word(20, 0x0100);  // OEM software revision
    b.farPointer(22, kVideoRomSegment, kRomVendorName);
    b.farPointer(26, kVideoRomSegment, kRomOemString);
    b.farPointer(30, kVideoRomSegment, kRomVendorName);
  }
  b.store(memory_, segment, offset);
  if (profile_.modeListInInfoBlock) WriteModeList(memory_, Linear(segment, listOffset), profile_);
  return VesaStatus::kSuccess;
}

VesaStatus VideoAdapter::modeInfo(uint16_t number, uint16_t segment, uint16_t offset) {
  const bool listed =
      std::find(profile_.modes.begin(), profile_.modes.end(), number) != profile_.modes.end();
  const VideoMode* mode = FindVideoMode(number);
  if (!listed || !mode) return VesaStatus::kFailed;
  const ModeLayout layout = LayOutMode(*mode, profile_.vramBytes());
  const bool fits = layout.pages > 0;
  Block b(kModeInfoBytes);
  // Attributes: supported (when it fits), optional information, BIOS output (unless the
  // profile says otherwise), colour, graphics.
  const bool biosOutput = std::find(profile_.noBiosOutput.begin(), profile_.noBiosOutput.end(),
                                    number) == profile_.noBiosOutput.end();
  b.word(0, static_cast<uint16_t>((fits ? 0x01 : 0) | 0x02 | (biosOutput ? 0x04 : 0) | 0x08 |
                                  (mode->isText() ? 0 : 0x10)));
  if (!mode->isText()) {
    const bool vesaWindows = mode->isVesa();
    b.byte(2, vesaWindows
                  ? profile_.windowA
                  : static_cast<uint8_t>(kWindowSupported | kWindowReadable | kWindowWritable));
    b.byte(3, vesaWindows ? profile_.windowB : 0);
    b.word(4, vesaWindows ? profile_.granularity_kb : 64);
    b.word(6, vesaWindows ? profile_.windowSize_kb : 64);
    b.word(8, vesaWindows ? profile_.windowASegment : 0xA000);
    b.word(10, vesaWindows && profile_.windowB ? profile_.windowBSegment : 0);
  }
  // 12..15: no far window function is offered; windows move through 4F05h.
  b.word(16, static_cast<uint16_t>(layout.bytesPerScanLine));
  uint16_t width = mode->width_px;
  uint16_t height = mode->height_px;
  if (profile_.reportsOldResolutions()) {
    if (!mode->isVesa() && height == 200) height = 400;  // double-scanned BIOS modes
  } else if (mode->isText()) {
    width = mode->columns();
    height = mode->rows();
  }
  b.word(18, width);
  b.word(20, height);
  b.byte(22, 8);
  b.byte(23, mode->charHeight);
  b.byte(24, mode->planes());
  b.byte(25, mode->bitsPerPixel());
  b.byte(26, 1);  // banks
  b.byte(27, MemoryModel(mode->kind));
  b.byte(29, static_cast<uint8_t>(fits ? layout.pages - 1 : 0));  // image pages beyond the first
  b.byte(30, 1);
  if (mode->kind == ModeKind::kDirect15 || mode->kind == ModeKind::kDirect16) {
    const bool sixteen = mode->kind == ModeKind::kDirect16;
    // Mask sizes and field positions of red, green, blue and the reserved bits.
    const std::array<uint8_t, 8> fields = sixteen
                                              ? std::array<uint8_t, 8>{5, 11, 6, 5, 5, 0, 0, 0}
                                              : std::array<uint8_t, 8>{5, 10, 5, 5, 5, 0, 1, 15};
    for (size_t i = 0; i < fields.size(); ++i) b.byte(31 + i, fields[i]);
  }
  b.store(memory_, segment, offset);
  return VesaStatus::kSuccess;
}

// BIOS mode numbers are set as function 00h sets them; VESA modes must be in the list and fit.
VesaStatus VideoAdapter::setVesaMode(uint16_t modeAndFlags) {
  if (modeAndFlags & kModeLinear) return VesaStatus::kFailed;
  const uint16_t number = modeAndFlags & kModeNumberMask;
  const bool listed =
      std::find(profile_.modes.begin(), profile_.modes.end(), number) != profile_.modes.end();
  if (number >= 0x100 && !listed) return VesaStatus::kFailed;
  return setMode(number, !(modeAndFlags & kModeNoClear)) ? VesaStatus::kSuccess
                                                         : VesaStatus::kFailed;
}

VesaStatus VideoAdapter::setWindow(uint8_t window, uint16_t position) {
  if (window > 1 || !(windows_.attributes[window] & kWindowSupported)) return VesaStatus::kFailed;
  if (static_cast<uint64_t>(position) * windows_.granularity >= layout_.cpuBytes)
    return VesaStatus::kFailed;
  windows_.position[window] = position;
  remapWindow(window);
  return VesaStatus::kSuccess;
}

std::optional<uint16_t> VideoAdapter::windowPosition(uint8_t window) const {
  if (window > 1 || !(windows_.attributes[window] & kWindowSupported)) return std::nullopt;
  return static_cast<uint16_t>(windows_.position[window]);
}

}  // namespace pc
