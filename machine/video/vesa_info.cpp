/*
 * Builds the controller and mode information blocks as plain byte arrays, leaving it to the caller
 * to store or compare them. Both builders start from zeros, write computed fields through a
 * BlockWriter, and finish with the profile's own byte overrides. That order is essential: an
 * override replaces whatever was computed for its offset, and a field nobody writes reads as zero.
 */
#include "machine/video/vesa_info.h"

#include <algorithm>
#include <span>

#include "machine/video/mode_layout.h"
#include "machine/video/video_rom.h"
#include "platform/core/memory_map.h"

namespace pc {

namespace {

using namespace vesa;

constexpr uint16_t kOemSoftwareRevision = 0x0100;

// Little-endian stores into a block.
class BlockWriter {
 public:
  // Keeps a view of the caller's array, which must outlive the writer.
  explicit BlockWriter(std::span<uint8_t> bytes) : bytes_(bytes) {}
  void byte(uint16_t at, uint8_t v) { bytes_[at] = v; }
  // Neither byte nor word checks its offset, so callers must pass fields that lie inside the
  // block.
  void word(uint16_t at, uint16_t v) {
    bytes_[at] = static_cast<uint8_t>(v);
    bytes_[at + 1] = static_cast<uint8_t>(v >> 8);
  }
  void farPointer(uint16_t at, FarPointer p) {
    word(at, p.offset);
    word(static_cast<uint16_t>(at + 2), p.segment);
  }
  // Overrides come from the profile, so offsets past the end of the block are skipped here.
  void apply(const BlockBytes& bytes) {
    for (const auto& [at, v] : bytes)
      if (at < bytes_.size()) bytes_[at] = v;
  }

 private:
  std::span<uint8_t> bytes_;
};

// Every kind without a case of its own is reported as direct colour.
uint8_t MemoryModel(ModeKind kind) {
  switch (kind) {
    case ModeKind::kText: return kModelText;
    case ModeKind::kPlanar16: return kModelPlanar;
    case ModeKind::kPacked256: return kModelPacked;
    default: return kModelDirect;
  }
}

// A far pointer takes four bytes, offset word first: one at 6 covers offsets 6 to 9, and 10 is
// outside.
bool InPointer(uint16_t offset, std::initializer_list<uint16_t> pointers) {
  return std::any_of(pointers.begin(), pointers.end(),
                     [offset](uint16_t p) { return offset >= p && offset < p + 4; });
}

}  // namespace

InfoBlock ControllerBlock(const AdapterProfile& profile, FarPointer modeList) {
  InfoBlock block{};
  BlockWriter b(block);
  for (uint16_t i = 0; i < 4; ++i) b.byte(kInfoSignature + i, static_cast<uint8_t>("VESA"[i]));
  b.byte(kInfoVersionMinor, profile.versionMinor);
  b.byte(kInfoVersionMajor, profile.versionMajor);
  b.farPointer(kInfoOemString, {kVideoRomSegment, kRomOemString});
  b.farPointer(kInfoModeList, modeList);
  // Counted in 64 KiB units: 1 MiB gives 16.
  b.word(kInfoTotalMemory, static_cast<uint16_t>(profile.vramBytes() / 65536));
  // For older cards these fields stay zero unless infoBytes sets them.
  if (profile.versionMajor >= 2) {
    b.word(kInfoOemRevision, kOemSoftwareRevision);
    b.farPointer(kInfoVendorName, {kVideoRomSegment, kRomVendorName});
    b.farPointer(kInfoProductName, {kVideoRomSegment, kRomOemString});
    b.farPointer(kInfoProductRevision, {kVideoRomSegment, kRomVendorName});
  }
  b.apply(profile.infoBytes);
  return block;
}

ModeInfoBlock ModeBlock(const AdapterProfile& profile, const CardMode& card) {
  const VideoMode& mode = card.mode;
  const ModeLayout layout = LayOutMode(mode, profile.vramBytes());
  // The same test setMode applies. A mode that does not fit still gets a block, but its computed
  // attributes lack the supported bit.
  const bool fits = layout.pages > 0;
  ModeInfoBlock block{};
  BlockWriter b(block);
  const bool biosOutput = std::find(profile.noBiosOutput.begin(), profile.noBiosOutput.end(),
                                    mode.number) == profile.noBiosOutput.end();
  // An attribute word given by the profile replaces the whole computed value, including the
  // supported bit.
  b.word(kModeAttributes,
         card.attributes.value_or(static_cast<uint16_t>(
             (fits ? kModeSupported : 0) | kModeOptionalInfo | (biosOutput ? kModeBiosOutput : 0) |
             kModeColour | (mode.isText() ? 0 : kModeGraphics))));
  // Text modes leave all window fields zero, in line with setMode, which gives them no windows.
  if (!mode.isText()) {
    const WindowLayout& w = profile.windowsOf(card);
    b.byte(kWindowAAttributes, w.attributesA);
    b.byte(kWindowBAttributes, w.attributesB);
    b.word(kGranularityKb, w.granularity_kb);
    b.word(kWindowSizeKb, w.size_kb);
    b.word(kWindowASegment, w.segmentA);
    // Without window B its segment is reported as 0, even if the layout names one.
    b.word(kWindowBSegment, w.attributesB ? w.segmentB : 0);
  }
  if (card.windowFunction) b.farPointer(kWindowFunction, {kVideoRomSegment, kRomWindowFunction});
  b.word(kBytesPerScanLine, static_cast<uint16_t>(layout.bytesPerScanLine));
  uint16_t width = mode.width_px;
  uint16_t height = mode.height_px;
  // With old resolutions a 200-line BIOS mode reports 400 lines and text sizes stay in pixels;
  // otherwise a text mode reports characters, such as 80 by 25.
  if (profile.reportsOldResolutions()) {
    if (!mode.isVesa() && height == 200) height = 400;  // double-scanned BIOS modes
  } else if (mode.isText()) {
    width = mode.columns();
    height = mode.rows();
  }
  b.word(kWidth, width);
  b.word(kHeight, height);
  b.byte(kCellWidth, 8);
  b.byte(kCellHeight, mode.charHeight);
  b.byte(kPlanes, card.planes.value_or(mode.planes()));
  b.byte(kBitsPerPixel, card.bitsPerPixel.value_or(mode.bitsPerPixel()));
  b.byte(kBanks, 1);
  b.byte(kMemoryModel, MemoryModel(mode.kind));
  // The field holds the count minus one: 4 pictures give 3, and 300 are capped at 255. A mode that
  // does not fit gives 0 without the subtraction, which could wrap below zero.
  b.byte(kImagePages,
         static_cast<uint8_t>(std::min<uint32_t>(255, fits ? layout.pictures - 1 : 0)));
  b.byte(kReservedOne, 1);
  if (mode.isDirect()) {
    const ColourFields f = mode.colourFields();
    uint16_t at = kColourFields;
    // The order of this list is the byte order in the block: size before position for each
    // component.
    for (const uint8_t v : {f.redSize, f.redPosition, f.greenSize, f.greenPosition, f.blueSize,
                            f.bluePosition, f.reservedSize, f.reservedPosition})
      b.byte(at++, v);
  }
  // Must stay last, so that the profile's bytes win over the fields above.
  b.apply(card.bytes);
  return block;
}

bool InInfoPointer(uint16_t offset) {
  return InPointer(offset, {kInfoOemString, kInfoModeList, kInfoVendorName, kInfoProductName,
                            kInfoProductRevision});
}

bool InModePointer(uint16_t offset) {
  return InPointer(offset, {kWindowFunction});
}

}  // namespace pc
