// FindVesaMode: walks the adapter's VESA mode list for a mode of the requested resolution and
// colour count that suits the access method already chosen (directAccess), in three steps:
// query the controller, walk its mode list, choose among the modes that fit.
#include <cmath>
#include <optional>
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

// What the controller reports: its version and where its mode list lies.
struct ModeList {
  float version;
  uint16_t segment;
  uint16_t offset;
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

// Controller information (4F00h) into info, the VBE 2 block asked for; nothing when the block
// does not begin with "VESA".
std::optional<ModeList> QueryController(ScratchBuffer& info) {
  const char request[] = "VBE2";
  for (uint16_t k = 0; k < 4; ++k) info.setByte(k, static_cast<uint8_t>(request[k]));
  GraphicsState& g = graphicsState;
  g.inRegs.AX = 0x4F00;
  g.inRegs.ES = info.segment();
  g.inRegs.DI = info.offset();
  Interrupt(0x10);
  if (info.byte(0) != 'V' || info.byte(1) != 'E' || info.byte(2) != 'S' || info.byte(3) != 'A')
    return std::nullopt;
  return ModeList{VesaVersion(info.byte(5), info.byte(4)), info.word(16), info.word(14)};
}

// The mode whose information (4F01h) modeInfo holds, when it suits the access method and has
// the resolution.
std::optional<Candidate> Fitting(int16_t mode, const ScratchBuffer& modeInfo, float version,
                                 float width, float height) {
  const GraphicsState& g = graphicsState;
  const uint16_t attributes = modeInfo.word(vesa::kModeAttributes);
  const uint16_t accessBit = g.directAccess != 0 ? vesa::kModeSupported : vesa::kModeBiosOutput;
  if ((attributes & accessBit) == 0 || (attributes & vesa::kModeOptionalInfo) == 0)
    return std::nullopt;

  float across = modeInfo.word(vesa::kWidth);
  float down = modeInfo.word(vesa::kHeight);
  if (version < 1.2f) {
    if ((attributes & vesa::kModeGraphics) == 0) {
      across /= static_cast<float>(modeInfo.byte(vesa::kCellWidth));
      down /= static_cast<float>(modeInfo.byte(vesa::kCellHeight));
    }
    if (ReportedAsDoubleScan(mode)) down /= 2;
  }
  if (across != width || down != height) return std::nullopt;

  int bits = modeInfo.byte(vesa::kBitsPerPixel);
  if (bits > 8 && g.directAccess == 0) bits = 9;
  return Candidate{mode, modeInfo.byte(vesa::kPlanes), pc::ToInt16(std::ldexp(1.0, bits))};
}

// The fitting modes in list order, each asked for with 4F01h into modeInfo; the walk ends at
// the end marker, after a mode of the wanted colour count, or at kMaxCandidates.
std::vector<Candidate> WalkModeList(ModeList list, const ScratchBuffer& modeInfo, float width,
                                    float height, int16_t wanted) {
  std::vector<Candidate> candidates;
  candidates.reserve(kMaxCandidates);
  for (int read = 0; read < kMaxListWords; ++read) {
    const int16_t mode = static_cast<int16_t>(pc::PeekByte(list.segment, list.offset) |
                                              pc::PeekByte(list.segment, list.offset + 1) << 8);
    list.offset = static_cast<uint16_t>(list.offset + 2);
    if (mode == -1) break;
    vesa::RequestModeInfo(static_cast<uint16_t>(mode), modeInfo);
    const std::optional<Candidate> c = Fitting(mode, modeInfo, list.version, width, height);
    if (!c) continue;
    candidates.push_back(*c);
    if (c->colors == wanted) break;
    if (static_cast<int>(candidates.size()) == kMaxCandidates) break;
  }
  return candidates;
}

// The first candidate with the colour count asked for; with BIOS access, else the first with
// more colours.
const Candidate* Choose(const std::vector<Candidate>& candidates, float colors) {
  for (const Candidate& c : candidates) {
    if (c.colors == colors) return &c;
  }
  if (graphicsState.directAccess != 0) return nullptr;
  for (const Candidate& c : candidates) {
    if (c.colors > colors) return &c;
  }
  return nullptr;
}

}  // namespace

void FindVesaMode(float& result, float width, float height, float colors) {
  GraphicsState& g = graphicsState;
  ScratchBuffer info(kInfoBytes);
  ScratchBuffer second(vesa::kModeInfoBytes);
  g.biosMode = 1;
  result = -1;

  const std::optional<ModeList> list = QueryController(info);
  if (!list) return;
  const int32_t distance = static_cast<int32_t>(list->segment) - info.segment();
  const ScratchBuffer& modeInfo = distance >= 0 && distance < kInfoParagraphs ? second : info;
  const std::vector<Candidate> candidates =
      WalkModeList(*list, modeInfo, width, height, pc::ToInt16(colors));
  if (candidates.empty()) return;

  g.biosMode = 0;
  const Candidate* found = Choose(candidates, colors);
  if (!found) return;
  g.bitsPerPixel =
      std::floor(std::log(static_cast<float>(found->colors)) / std::log(2.0f) + 0.001f);
  result = found->mode;
  g.planes = found->planes;
}

}  // namespace vorpex
