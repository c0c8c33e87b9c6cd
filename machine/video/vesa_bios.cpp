// The VESA BIOS extension: controller and mode information blocks, mode set, window control.
#include <algorithm>
#include <span>

#include "machine/video/vesa_info.h"
#include "machine/video/video_adapter.h"
#include "machine/video/video_rom.h"
#include "platform/core/memory_map.h"

namespace pc {

namespace {

constexpr uint16_t kModeNoClear = 0x8000;     // 4F02h: keep video memory
constexpr uint16_t kModeLinear = 0x4000;      // 4F02h: linear frame buffer (not offered)
constexpr uint16_t kModeNumberMask = 0x3FFF;  // OEM numbers use bits 9 to 13 too

bool Listed(const AdapterProfile& profile, uint16_t number) {
  return std::find(profile.modes.begin(), profile.modes.end(), number) != profile.modes.end();
}

// The offset wraps within the segment: after FFFFh the next byte goes to 0000h of the same
// segment.
void Store(Memory& memory, uint16_t segment, uint16_t offset, std::span<const uint8_t> bytes) {
  for (size_t i = 0; i < bytes.size(); ++i)
    memory.write8(segment, static_cast<uint16_t>(offset + i), bytes[i]);
}

}  // namespace

VesaStatus VideoAdapter::controllerInfo(uint16_t segment, uint16_t offset) {
  // The caller's signature must be read before Store overwrites the same buffer with the answer.
  bool vbe2Asked = true;
  for (uint16_t i = 0; i < 4; ++i)
    vbe2Asked &= memory_.read8(segment, static_cast<uint16_t>(offset + vesa::kInfoSignature + i)) ==
                 "VBE2"[i];
  const bool vbe2 = vbe2Asked && profile_.versionMajor >= 2;
  const FarPointer list =
      profile_.modeListInInfoBlock
          ? FarPointer{segment, static_cast<uint16_t>(offset + vesa::kInfoReserved)}
          : FarPointer{kVideoRomSegment, kRomModeList};
  const InfoBlock block = ControllerBlock(profile_, list);
  // A caller that did not ask with "VBE2" may have provided only the shorter buffer, so the longer
  // block goes out only when asked for and when the card is at least version 2.
  Store(memory_, segment, offset,
        std::span(block).first(vbe2 ? vesa::kInfoBytesVbe2 : vesa::kInfoBytes));
  // Written after the block, whose own bytes would otherwise overwrite the list.
  if (profile_.modeListInInfoBlock)
    WriteModeList(memory_, Linear(list.segment, list.offset), profile_);
  return VesaStatus::kSuccess;
}

VesaStatus VideoAdapter::modeInfo(uint16_t number, uint16_t segment, uint16_t offset) {
  // The list decides first: a mode the profile defines but does not list fails here.
  if (!Listed(profile_, number)) return VesaStatus::kFailed;
  if (const ListedMode* listed = profile_.findListedOnly(number)) {
    Store(memory_, segment, offset, listed->block);
    return VesaStatus::kSuccess;
  }
  const CardMode* mode = profile_.findMode(number);
  if (!mode) return VesaStatus::kFailed;
  Store(memory_, segment, offset, ModeBlock(profile_, *mode));
  return VesaStatus::kSuccess;
}

// BIOS mode numbers are set as function 00h sets them; VESA modes must be in the list and fit.
VesaStatus VideoAdapter::setVesaMode(uint16_t modeAndFlags) {
  if (modeAndFlags & kModeLinear) return VesaStatus::kFailed;
  // For 8101h the number is 101h and memory is kept; 4101h has already failed above.
  const uint16_t number = modeAndFlags & kModeNumberMask;
  if (number >= 0x100 && !Listed(profile_, number)) return VesaStatus::kFailed;
  // setMode still refuses a listed number that has no mode definition or whose picture does not
  // fit in video memory.
  return setMode(number, !(modeAndFlags & kModeNoClear)) ? VesaStatus::kSuccess
                                                         : VesaStatus::kFailed;
}

VesaStatus VideoAdapter::setWindow(uint8_t window, uint16_t position) {
  // The range test comes first because the number indexes two-element arrays. Text modes clear
  // both attributes, so every window call fails there.
  if (window > 1 || !(windows_.attributes[window] & vesa::kWindowSupported))
    return VesaStatus::kFailed;
  // With 64 KiB units and 1 MiB of memory, position 15 passes and 16 fails. The 64-bit product
  // cannot wrap, and remapWindow relies on this check when it subtracts the start from the memory
  // size.
  if (static_cast<uint64_t>(position) * windows_.granularity >= layout_.cpuBytes)
    return VesaStatus::kFailed;
  // Stored before remapping, which reads it back; a refused call leaves the old position in force.
  windows_.position[window] = position;
  remapWindow(window);
  return VesaStatus::kSuccess;
}

std::optional<uint16_t> VideoAdapter::windowPosition(uint8_t window) const {
  if (window > 1 || !(windows_.attributes[window] & vesa::kWindowSupported)) return std::nullopt;
  // setWindow takes 16-bit positions, so narrowing loses nothing of what it stored.
  return static_cast<uint16_t>(windows_.position[window]);
}

}  // namespace pc
