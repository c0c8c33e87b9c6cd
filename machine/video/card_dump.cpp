/*
 * Turns the text of a card dump into an AdapterProfile in two passes. The first splits the text
 * into numbered word lines and collects the info block, the mode list and one block per listed
 * mode, failing at the offending line. The second starts from a built-in profile, overwrites what
 * the dump states, and decodes each mode block into a settable mode or keeps it as listed only.
 * Last, it generates the blocks the finished profile would give and records the bytes where the
 * dump differs, so the order of steps in that pass matters.
 */
#include "machine/video/card_dump.h"

#include <algorithm>
#include <cstdio>
#include <map>
#include <optional>
#include <sstream>
#include <vector>

#include "machine/video/mode_layout.h"
#include "machine/video/profile_keys.h"
#include "machine/video/vesa_info.h"
#include "machine/video/video_rom.h"

namespace pc {

namespace {

using namespace vesa;

constexpr std::string_view kMagic = "vbe-dump";
constexpr uint16_t kListEnd = 0xFFFF;

// The number counts every raw line from 1, blank and comment lines included, so errors point at
// the line an editor shows. ContentLines never yields one without words, which is why callers read
// words[0] unchecked.
struct DumpLine {
  int number = 0;
  std::vector<std::string> words;
};

// Everything from '#' on is cut before splitting; without a '#', find gives npos and substr keeps
// the whole line.
std::vector<DumpLine> ContentLines(std::string_view text) {
  std::vector<DumpLine> lines;
  std::istringstream in{std::string(text)};
  std::string raw;
  for (int number = 1; std::getline(in, raw); ++number) {
    std::istringstream words{raw.substr(0, raw.find('#'))};
    DumpLine line{number, {}};
    for (std::string w; words >> w;) line.words.push_back(w);
    if (!line.words.empty()) lines.push_back(std::move(line));
  }
  return lines;
}

std::string Hex4(uint16_t v) {
  char text[8];
  std::snprintf(text, sizeof text, "%04X", v);
  return text;
}

// Low byte first: bytes 34h 12h give 1234h. There is no bounds check, so at + 1 must lie inside
// the block; the size check in bytes() ensures that for the dumped blocks.
uint16_t WordAt(std::span<const uint8_t> b, uint16_t at) {
  return static_cast<uint16_t>(b[at] | b[at + 1] << 8);
}

// Holds the state of a single dump: the fields fill up line by line and are not reset, so each
// text needs a new reader.
class DumpReader {
 public:
  explicit DumpReader(std::string_view source) : source_(source) {}

  AdapterProfile read(std::string_view text) {
    const std::vector<DumpLine> lines = ContentLines(text);
    if (lines.empty() || lines[0].words != std::vector<std::string>{std::string(kMagic), "1"})
      at(lines.empty() ? 1 : lines[0].number).fail("a card dump starts with \"vbe-dump 1\"");
    for (size_t i = 1; i < lines.size(); ++i) take(lines[i]);
    const ProfileLine end = at(lines.back().number);
    if (!info_) end.fail("the dump has no 4F00 line");
    if (!modesLine_) end.fail("the dump has no modes line");
    // take() has already refused blocks for unlisted modes, so after this loop the keys of blocks_
    // are exactly the modes in the list. An absent block is blamed on the modes line, the one that
    // promised it.
    for (uint16_t mode : modes_)
      if (!blocks_.count(mode)) at(*modesLine_).fail("mode " + Hex4(mode) + " has no 4F01 line");
    return profile();
  }

 private:
  ProfileLine at(int line) const { return ProfileLine(source_, line); }

  // The 4F00 line may stand anywhere after the first line, but 4F01 lines need the modes line
  // before them because each is checked against the list.
  void take(const DumpLine& l) {
    const ProfileLine line = at(l.number);
    const std::string& kind = l.words[0];
    if (kind == "4F00") {
      if (info_) line.fail("a second 4F00 line");
      if (l.words.size() != 2) line.fail("4F00 takes one block of hexadecimal digits");
      info_ = bytes(line, l.words[1], kInfoBytesVbe2, "4F00");
      infoLine_ = l.number;
    } else if (kind == "modes") {
      if (modesLine_) line.fail("a second modes line");
      if (l.words.size() < 2 || l.words.back() != "FFFF") line.fail("the mode list ends with FFFF");
      // Skips the keyword and the closing FFFF. "modes FFFF" is therefore valid and leaves the
      // list empty, which is why modesLine_, not modes_, tells whether the line was seen.
      for (size_t i = 1; i + 1 < l.words.size(); ++i)
        modes_.push_back(modeNumber(line, l.words[i]));
      if (modes_.size() > kRomModeListCapacity)
        line.fail("at most " + std::to_string(kRomModeListCapacity) + " modes fit the ROM's list");
      modesLine_ = l.number;
    } else if (kind == "4F01") {
      if (!modesLine_) line.fail("4F01 lines follow the modes line");
      if (l.words.size() != 3)
        line.fail("4F01 takes a mode number and one block of hexadecimal digits");
      const uint16_t mode = modeNumber(line, l.words[1]);
      if (std::find(modes_.begin(), modes_.end(), mode) == modes_.end())
        line.fail("mode " + Hex4(mode) + " is not in the mode list");
      if (blocks_.count(mode)) line.fail("a second 4F01 line for mode " + Hex4(mode));
      blocks_[mode] = {l.number, bytes(line, l.words[2], kModeInfoBytes, "4F01")};
    } else {
      line.fail("expected 4F00, modes or 4F01, not \"" + kind + "\"");
    }
  }

  static uint16_t modeNumber(const ProfileLine& line, const std::string& word) {
    if (word.size() != 4) line.fail("a mode number has 4 hexadecimal digits, not \"" + word + "\"");
    const auto mode = static_cast<uint16_t>(line.number(word, 16, 0, 0xFFFF));
    // Tested before the range check, which would also refuse FFFF, so that an end mark in the
    // middle of the list gets its own message.
    if (mode == kListEnd) line.fail("FFFF ends the mode list");
    if ((mode >= 0x80 && mode < 0x100) || mode > 0x3FFF)
      line.fail("mode " + Hex4(mode) + ": BIOS modes are 0000 to 007F, VESA modes 0100 to 3FFF");
    return mode;
  }

  // Two digits make one byte, so "1F00" becomes 1Fh, 00h. The exact length check is what lets the
  // decoding code use fixed offsets without checking them.
  static std::vector<uint8_t> bytes(const ProfileLine& line, const std::string& digits, size_t size,
                                    const char* what) {
    if (digits.size() != 2 * size)
      line.fail(std::string("the ") + what + " block has " + std::to_string(digits.size()) +
                " hexadecimal digits, not " + std::to_string(2 * size));
    std::vector<uint8_t> out(size);
    for (size_t i = 0; i < size; ++i)
      out[i] =
          static_cast<uint8_t>(line.number(std::string_view(digits).substr(2 * i, 2), 16, 0, 0xFF));
    return out;
  }

  // Runs only after read() has found both required lines, since it dereferences info_ unchecked.
  // Whatever the dump does not state stays as the built-in profile has it.
  AdapterProfile profile() const {
    const ProfileLine infoLine = at(infoLine_);
    const std::vector<uint8_t>& info = *info_;
    if (!std::equal(info.begin(), info.begin() + 4, "VESA"))
      infoLine.fail("the 4F00 block does not start with \"VESA\"");
    AdapterProfile p = *BuiltInProfile("a");
    p.name = std::string(source_);
    p.versionMinor = info[kInfoVersionMinor];
    p.versionMajor = info[kInfoVersionMajor];
    if (p.versionMajor < 1 || p.versionMajor > 3 || p.versionMinor > 9)
      infoLine.fail("the 4F00 block gives version " + std::to_string(p.versionMajor) + "." +
                    std::to_string(p.versionMinor) + "; a card has version 1.0 to 3.9");
    // The block counts memory in units of 64 KiB: 16 gives 1024 KiB. The accepted range is thus 4
    // to 1024 units.
    p.vram_kb = WordAt(info, kInfoTotalMemory) * 64u;
    if (p.vram_kb < 256 || p.vram_kb > 65536)
      infoLine.fail("a card has 256 to 65536 KiB of video memory, not " +
                    std::to_string(p.vram_kb));
    p.modes = modes_;
    p.modeListInInfoBlock = listInReservedPart(info);
    // The built-in profile's VESA modes all go, so the dump alone decides those. Its BIOS modes
    // stay unless the dump has a block for the same number.
    std::erase_if(p.modeSet, [](const CardMode& m) { return m.mode.isVesa(); });
    bool cardWindows = false;
    // The map runs in ascending mode number, not list order, so the "first" graphics mode below is
    // the one with the lowest VESA number.
    for (const auto& [number, block] : blocks_) {
      std::erase_if(p.modeSet, [n = number](const CardMode& c) { return c.mode.number == n; });
      std::optional<CardMode> m = mode(number, block.second, p);
      if (!m) {
        // The built-in mode of this number is already erased, so a BIOS mode whose block cannot be
        // decoded does not fall back to the built-in one.
        p.listedOnly.push_back({number, WithoutPointers(block.second)});
        continue;
      }
      if (!cardWindows && m->mode.isVesa() && m->windows) {
        p.windows = *m->windows;  // the card's windows: those of its first graphics mode
        cardWindows = true;
      }
      p.modeSet.push_back(std::move(*m));
    }
    // A second loop, because p.windows is settled only once all blocks have been seen. Windows
    // equal to what the profile gives anyway are dropped before the comparison, so the generated
    // block is built from the mode as it will be kept. Built-in modes without a dumped block get
    // no byte differences.
    for (CardMode& m : p.modeSet) {
      if (m.windows && *m.windows == p.windowsOf(CardMode{m.mode})) m.windows.reset();
      const auto found = blocks_.find(m.mode.number);
      if (found != blocks_.end())
        m.bytes = Differences(ModeBlock(p, m), found->second.second, InModePointer);
    }
    // Before version 2 only the shorter block is compared, although the dump line always carries
    // the longer one.
    const uint16_t reported = p.versionMajor >= 2 ? kInfoBytesVbe2 : kInfoBytes;
    p.infoBytes =
        Differences(ControllerBlock(p, {}), std::span(info).first(reported), InInfoPointer);
    return p;
  }

  // The list as the reserved part of the block holds it, FFFFh-ended, when the card kept it there.
  bool listInReservedPart(const std::vector<uint8_t>& info) const {
    if (modes_.size() > kInfoBlockModeListCapacity) return false;
    // Runs one step past the last mode to check the end mark too: two modes mean three words
    // compared.
    for (size_t i = 0; i <= modes_.size(); ++i)
      if (WordAt(info, static_cast<uint16_t>(kInfoReserved + 2 * i)) !=
          (i < modes_.size() ? modes_[i] : kListEnd))
        return false;
    return true;
  }

  // A listed mode's block as 4F01h gives it: its far pointer would lead into the dumped card's
  // ROM, so it is left null.
  static ModeInfoBlock WithoutPointers(std::span<const uint8_t> b) {
    ModeInfoBlock block{};
    for (std::size_t i = 0; i < block.size(); ++i)
      block[i] = InModePointer(static_cast<uint16_t>(i)) ? 0 : b[i];
    return block;
  }

  // The mode that a 4F01h block describes, when the card can show it: a memory model it draws,
  // a picture and windows it can lay out, and bits and planes that a profile can state.
  static std::optional<CardMode> mode(uint16_t number, std::span<const uint8_t> b,
                                      const AdapterProfile& p) {
    const uint8_t bits = b[kBitsPerPixel];
    const auto kind = Kind(b[kMemoryModel], bits, b.subspan(kColourFields, 8));
    if (!kind || bits < 1 || bits > 32 || b[kPlanes] < 1 || b[kPlanes] > 8) return std::nullopt;
    // A dumped cell width of 0 would otherwise divide by zero below.
    const uint8_t cellWidth = std::max<uint8_t>(b[kCellWidth], 1);
    const uint8_t cellHeight = b[kCellHeight];
    CardMode m{VideoMode{number, *kind, WordAt(b, kWidth), WordAt(b, kHeight), 16}};
    VideoMode& v = m.mode;
    if (v.isText()) {
      v.charHeight = cellHeight;
      // Where old resolutions are reported, a text block gives pixels, and the width is restated
      // for cells 8 wide: 720 with 9-wide cells becomes 640. Otherwise it gives characters: 80 by
      // 25 with 16-row cells becomes 640 by 400.
      if (p.reportsOldResolutions()) {
        v.width_px = static_cast<uint16_t>(v.width_px / cellWidth * 8);
      } else {
        v.width_px = static_cast<uint16_t>(v.width_px * 8);
        v.height_px = static_cast<uint16_t>(v.height_px * cellHeight);
      }
    } else {
      // Other heights leave the 16 set at construction; the byte comparison in profile() still
      // keeps the dumped value.
      if (cellHeight == 8 || cellHeight == 14) v.charHeight = cellHeight;
      if (p.reportsOldResolutions() && !v.isVesa() && v.height_px == 400) v.height_px = 200;
      m.windows = windows(b);
      // No value means windows that cannot be placed and rejects the mode. A card without windows
      // yields an empty layout instead and passes.
      if (!m.windows) return std::nullopt;
    }
    if (!ModeProblem(v).empty()) return std::nullopt;  // before the layout, which divides by it
    const uint16_t natural = static_cast<uint16_t>(LayOutMode(v, 0).bytesPerScanLine);
    // The line length is stored only where it departs from the natural one, and the mode is then
    // checked again because that length is new to it.
    if (WordAt(b, kBytesPerScanLine) != natural) v.bytesPerLine = WordAt(b, kBytesPerScanLine);
    if (!ModeProblem(v).empty()) return std::nullopt;
    m.attributes = WordAt(b, kModeAttributes);
    // Bits and planes are likewise stored only when they differ from what the mode kind implies.
    if (bits != v.bitsPerPixel()) m.bitsPerPixel = bits;
    if (b[kPlanes] != v.planes()) m.planes = b[kPlanes];
    // Only whether the far pointer is non-null is kept, as its address belongs to the dumped card.
    m.windowFunction = WordAt(b, kWindowFunction) != 0 || WordAt(b, kWindowFunction + 2) != 0;
    return m;
  }

  // Text is accepted with any depth; planar and packed need exactly 4 and 8 bits.
  static std::optional<ModeKind> Kind(uint8_t model, uint8_t bits,
                                      std::span<const uint8_t> fields) {
    switch (model) {
      case kModelText: return ModeKind::kText;
      case kModelPlanar:
        if (bits == 4) return ModeKind::kPlanar16;
        break;
      case kModelPacked:
        if (bits == 8) return ModeKind::kPacked256;
        break;
      case kModelDirect:
        for (const ModeKind k :
             {ModeKind::kDirect15, ModeKind::kDirect16, ModeKind::kDirect24, ModeKind::kDirect32}) {
          // The 1 by 1 size is a filler: the object exists only to ask the kind for its colour
          // fields and depth.
          const VideoMode v{0, k, 1, 1, 16};
          const ColourFields f = v.colourFields();
          const bool sameColours = fields[0] == f.redSize && fields[1] == f.redPosition &&
                                   fields[2] == f.greenSize && fields[3] == f.greenPosition &&
                                   fields[4] == f.blueSize && fields[5] == f.bluePosition;
          // All eight bytes must be zero here, while the comparison above looks at the first six.
          const bool noFields =
              std::all_of(fields.begin(), fields.end(), [](uint8_t x) { return x == 0; });
          // A 1:5:5:5 mode may call itself 16 bits; without fields the bits alone tell.
          if ((sameColours &&
               (bits == v.bitsPerPixel() || (k == ModeKind::kDirect15 && bits == 16))) ||
              (noFields && bits == v.bitsPerPixel()))
            return k;
        }
        break;
      default: break;
    }
    return std::nullopt;
  }

  // The windows of a graphics mode; none when the card cannot place them.
  static std::optional<WindowLayout> windows(std::span<const uint8_t> b) {
    WindowLayout w;
    // A window that is there but can be neither read nor written serves nothing: the card has
    // none there, and the dumped byte stays as one of the block's own bytes.
    const auto attributes = [](uint8_t a) {
      const bool used = (a & kWindowSupported) && (a & (kWindowReadable | kWindowWritable));
      return static_cast<uint8_t>(used ? a & kWindowReadWrite : 0);
    };
    w.attributesA = attributes(b[kWindowAAttributes]);
    w.attributesB = attributes(b[kWindowBAttributes]);
    w.granularity_kb = WordAt(b, kGranularityKb);
    w.size_kb = WordAt(b, kWindowSizeKb);
    // The segment of an absent window is ignored: A takes the VGA default and B follows A.
    w.segmentA = w.attributesA ? WordAt(b, kWindowASegment) : kVgaWindows.segmentA;
    w.segmentB = w.attributesB ? WordAt(b, kWindowBSegment) : w.segmentA;
    if (!w.attributesA && !w.attributesB) return WindowLayout{0, 0};
    // A present window must start at A000h or above on a 1 KiB boundary (40h paragraphs) and end
    // by C0000h. 64 KiB at B000h ends exactly there and fits; at B800h it would reach C8000h and
    // is refused.
    const auto bad = [&w](uint8_t a, uint16_t segment) {
      return a && (segment < 0xA000 || segment % 0x40 != 0 ||
                   (static_cast<uint32_t>(segment) << 4) + w.size_kb * 1024u > 0xC0000);
    };
    if (w.granularity_kb < 1 || w.granularity_kb > 64 || w.size_kb < 1 || w.size_kb > 64 ||
        bad(w.attributesA, w.segmentA) || bad(w.attributesB, w.segmentB))
      return std::nullopt;
    return w;
  }

  // The bytes where the dumped block differs from the card's own, pointers aside.
  static BlockBytes Differences(std::span<const uint8_t> own, std::span<const uint8_t> dumped,
                                bool (*pointer)(uint16_t)) {
    BlockBytes out;
    // The dumped length sets the range, so the card's own block must be at least as long.
    for (std::size_t i = 0; i < dumped.size(); ++i)
      if (own[i] != dumped[i] && !pointer(static_cast<uint16_t>(i)))
        out.emplace_back(static_cast<uint16_t>(i), dumped[i]);
    return out;
  }

  // A view, not a copy: the caller's string must outlive the reader.
  std::string_view source_;
  std::optional<std::vector<uint8_t>> info_;
  int infoLine_ = 0;
  std::vector<uint16_t> modes_;
  std::optional<int> modesLine_;
  std::map<uint16_t, std::pair<int, std::vector<uint8_t>>> blocks_;
};

}  // namespace

// Looks at the first word only, so a dump with another version number is still recognised and then
// refused by read() with a proper message.
bool IsCardDump(std::string_view text) {
  const std::vector<DumpLine> lines = ContentLines(text);
  return !lines.empty() && lines[0].words[0] == kMagic;
}

AdapterProfile ParseCardDump(std::string_view text, std::string_view source) {
  return DumpReader(source).read(text);
}

}  // namespace pc
