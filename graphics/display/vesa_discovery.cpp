// FindVesaMode: walks the adapter's VESA mode list for a mode of the requested resolution and
// colour count that suits the access method already chosen (directAccess).
#include <cmath>
#include <vector>

#include "graphics/display/interrupts.h"
#include "graphics/display/scratch_buffer.h"
#include "graphics/display/screen_mode.h"
#include "graphics/display/vesa_mode_info.h"
#include "platform/core/convert.h"

namespace vorpex {

namespace {

constexpr uint16_t kInfoBytes = 512;
constexpr int kMaxCandidates = 256;
// A mode list whose segment lies this few paragraphs past the info buffer's may sit inside it.
constexpr int32_t kInfoParagraphs = 32;
// A list without its end marker is read no further than one whole segment.
constexpr int kMaxListWords = 0x8000;

struct Candidate {
  int16_t mode;
  int16_t planes;
  int16_t colors;
};

// major + minor / 10^k, k >= 1 the fewest divisions that bring the minor part below 1.
float VesaVersion(uint8_t major, uint8_t minor) {
  float fraction = minor;
  if (fraction > 0) {
    do fraction /= 10;
    while (fraction >= 1);
  }
  return static_cast<float>(major) + fraction;
}

// Old adapters report text and CGA-doubled modes in pixels of their own.
bool ReportedAsDoubleScan(int16_t mode) {
  return (mode >= 0x00 && mode <= 0x06) || mode == 0x0D || mode == 0x0E || mode == 0x13;
}

}  // namespace

void FindVesaMode(float& result, float width, float height, float colors) {
  GraphicsState& g = graphicsState;
  ScratchBuffer info(kInfoBytes);
  ScratchBuffer second(vesa::kModeInfoBytes);
  const char request[] = "VBE2";
  for (uint16_t k = 0; k < 4; ++k) info.setByte(k, static_cast<uint8_t>(request[k]));
  g.biosMode = 1;
  result = -1;

  g.inRegs.AX = 0x4F00;
  g.inRegs.ES = info.segment();
  g.inRegs.DI = info.offset();
  Interrupt(0x10);
  if (info.byte(0) != 'V' || info.byte(1) != 'E' || info.byte(2) != 'S' || info.byte(3) != 'A')
    return;

  const float version = VesaVersion(info.byte(5), info.byte(4));
  uint16_t listOffset = info.word(14);
  const uint16_t listSegment = info.word(16);
  const int32_t distance = static_cast<int32_t>(listSegment) - info.segment();
  const ScratchBuffer& modeInfo = distance >= 0 && distance < kInfoParagraphs ? second : info;

  const int16_t wanted = pc::ToInt16(colors);
  std::vector<Candidate> candidates;
  candidates.reserve(kMaxCandidates);
  for (int read = 0; read < kMaxListWords; ++read) {
    const int16_t mode = static_cast<int16_t>(pc::PeekByte(listSegment, listOffset) |
                                              pc::PeekByte(listSegment, listOffset + 1) << 8);
    listOffset = static_cast<uint16_t>(listOffset + 2);
    if (mode == -1) break;
    vesa::RequestModeInfo(static_cast<uint16_t>(mode), modeInfo);

    const uint16_t attributes = modeInfo.word(vesa::kModeAttributes);
    const uint16_t accessBit = g.directAccess != 0 ? vesa::kModeSupported : vesa::kModeBiosOutput;
    if ((attributes & accessBit) == 0 || (attributes & vesa::kModeOptionalInfo) == 0) continue;

    float across = modeInfo.word(vesa::kWidth);
    float down = modeInfo.word(vesa::kHeight);
    if (version < 1.2f) {
      if ((attributes & vesa::kModeGraphics) == 0) {
        across /= static_cast<float>(modeInfo.byte(vesa::kCellWidth));
        down /= static_cast<float>(modeInfo.byte(vesa::kCellHeight));
      }
      if (ReportedAsDoubleScan(mode)) down /= 2;
    }
    if (across != width || down != height) continue;

    int bits = modeInfo.byte(vesa::kBitsPerPixel);
    if (bits > 8 && g.directAccess == 0) bits = 9;
    candidates.push_back({mode, modeInfo.byte(vesa::kPlanes), pc::ToInt16(std::ldexp(1.0, bits))});
    if (candidates.back().colors == wanted) break;
    if (static_cast<int>(candidates.size()) == kMaxCandidates) break;
  }
  if (candidates.empty()) return;

  g.biosMode = 0;
  const Candidate* found = nullptr;
  for (const Candidate& c : candidates) {
    if (c.colors == colors) {
      found = &c;
      break;
    }
  }
  if (!found && g.directAccess == 0) {
    for (const Candidate& c : candidates) {
      if (c.colors > colors) {
        found = &c;
        break;
      }
    }
  }
  if (!found) return;
  g.bitsPerPixel =
      std::floor(std::log(static_cast<float>(found->colors)) / std::log(2.0f) + 0.001f);
  result = found->mode;
  g.planes = found->planes;
}

}  // namespace vorpex
