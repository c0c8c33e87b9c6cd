/*
 * Turns the text values of a card profile into fields of AdapterProfile, WindowLayout and
 * CardMode, and back again. Three tables pair each key with a function that reads its value, one
 * that writes it (null for some) and a help text; CardKeys, WindowKeys and ModeKeys hand them out
 * as spans. Readers check numbers through ProfileLine, whose fail throws, so a bad value ends the
 * reading at once. Order matters for some keys: base replaces the whole profile, and resolution
 * depends on the model and cell already in the mode.
 */
#include "machine/video/profile_keys.h"

#include <array>
#include <charconv>
#include <cstdio>
#include <sstream>
#include <stdexcept>

#include "machine/video/video_rom.h"

namespace pc {

namespace {

// SetWindow stores these combinations and WindowText compares against them, so both directions
// must go on sharing them.
constexpr uint8_t kReadOnly = vesa::kWindowSupported | vesa::kWindowReadable;
constexpr uint8_t kWriteOnly = vesa::kWindowSupported | vesa::kWindowWritable;
// The error message and help text of the oem key spell this number out and have to change with it.
constexpr size_t kMaxOemLength = 180;

// digits is a minimum width, filled with zeros: with 2 digits, 3h gives "03" and 101h gives "101".
// The buffer has room for the 8 digits of a 32-bit value.
std::string Hex(uint32_t value, int digits) {
  char text[12];
  std::snprintf(text, sizeof text, "%0*X", digits, value);
  return text;
}

// Writes the form that ProfileLine::modeList reads: 3h and 101h become "03 101", and an empty list
// becomes empty text.
std::string ModeListText(const std::vector<uint16_t>& modes) {
  std::string text;
  for (uint16_t m : modes) text += (text.empty() ? "" : " ") + Hex(m, 2);
  return text;
}

bool YesNo(const ProfileLine& line, std::string_view value, std::string_view key) {
  if (value != "yes" && value != "no") line.fail(std::string(key) + " takes yes or no");
  // fail throws, so only "yes" and "no" get this far.
  return value == "yes";
}

// "WxH" with both parts within [1, high].
std::pair<uint16_t, uint16_t> Size(const ProfileLine& line, std::string_view value, uint32_t high) {
  // Splits at the first x, and number() must use up each part whole: "640x480" gives 640 and 480,
  // while "640x480x8" fails on "480x8" and "640x" on its empty part. Callers keep high at 4096 or
  // less, so the casts lose nothing.
  const auto x = value.find('x');
  if (x == std::string_view::npos)
    line.fail("a size is WIDTHxHEIGHT, not \"" + std::string(value) + "\"");
  return {static_cast<uint16_t>(line.number(value.substr(0, x), 10, 1, high)),
          static_cast<uint16_t>(line.number(value.substr(x + 1), 10, 1, high))};
}

// "rw", "r", "w" or "none".
void SetWindow(const ProfileLine& line, uint8_t& attributes, std::string_view text) {
  if (text == "none") {
    attributes = 0;
  } else if (text == "rw") {
    attributes = vesa::kWindowReadWrite;
  } else if (text == "r") {
    attributes = kReadOnly;
  } else if (text == "w") {
    attributes = kWriteOnly;
  } else {
    line.fail("a window is rw, r, w or none");
  }
}

std::string WindowText(uint8_t attributes) {
  // Bits outside the read-write mask have no say in the text, and a combination other than these
  // three comes out as "none".
  switch (attributes & vesa::kWindowReadWrite) {
    case vesa::kWindowReadWrite: return "rw";
    case kReadOnly: return "r";
    case kWriteOnly: return "w";
    default: return "none";
  }
}

uint16_t Segment(const ProfileLine& line, std::string_view value) {
  // A segment counts 16-byte paragraphs, so 40h of them make 1 KiB. The upper limit is the last
  // such step below C000h: BFC0h + 40h = C000h. A020h lies in range but fails the next test with a
  // remainder of 20h.
  const auto segment = static_cast<uint16_t>(line.number(value, 16, 0xA000, 0xBFC0));
  if (segment % 0x40 != 0) line.fail("a window segment must be a multiple of 40h (1 KiB)");
  return segment;
}

// Serves both directions, the model key and ModelName. The count is written out, so a further kind
// needs it raised as well, or the initializer no longer compiles.
constexpr std::array<std::pair<ModeKind, std::string_view>, 7> kModelNames{{
    {ModeKind::kText, "text"},
    {ModeKind::kPlanar16, "planar16"},
    {ModeKind::kPacked256, "packed256"},
    {ModeKind::kDirect15, "direct15"},
    {ModeKind::kDirect16, "direct16"},
    {ModeKind::kDirect24, "direct24"},
    {ModeKind::kDirect32, "direct32"},
}};

using Card = ProfileKey<AdapterProfile>;
using Window = ProfileKey<WindowLayout>;
using Mode = ProfileKey<CardMode>;

// clang-format off
const Card kCardKeys[] = {
    {"base",
     [](const ProfileLine& line, AdapterProfile& p, std::string_view value) {
       for (const AdapterProfile& b : BuiltInProfiles()) {
         if (b.name != value) continue;
         // The assignment overwrites every field, so values read before this key are lost; only
         // the name is carried across.
         const std::string keepName = p.name;
         p = b;
         p.name = keepName;
         return;
       }
       line.fail("unknown base profile \"" + std::string(value) + "\"");
     },
     [](const AdapterProfile&, const AdapterProfile&) { return std::string("a"); },
     "start from a built-in profile"},
    {"name",
     [](const ProfileLine&, AdapterProfile& p, std::string_view value) { p.name = value; },
     nullptr, "the profile's name"},
    {"vesa",
     [](const ProfileLine& line, AdapterProfile& p, std::string_view value) {
       p.vesa = YesNo(line, value, "vesa");
     },
     [](const AdapterProfile&, const AdapterProfile& p) {
       return std::string(p.vesa ? "yes" : "no");
     },
     "no: a card without VESA BIOS"},
    {"version",
     [](const ProfileLine& line, AdapterProfile& p, std::string_view value) {
       const auto dot = value.find('.');
       // fail does not return, so the substr calls below can rely on a dot being there. "1.2"
       // gives major 1 and minor 2.
       if (dot == std::string_view::npos) line.fail("version takes MAJOR.MINOR");
       p.versionMajor = static_cast<uint8_t>(line.number(value.substr(0, dot), 10, 1, 3));
       p.versionMinor = static_cast<uint8_t>(line.number(value.substr(dot + 1), 10, 0, 9));
     },
     [](const AdapterProfile&, const AdapterProfile& p) {
       return std::to_string(p.versionMajor) + "." + std::to_string(p.versionMinor);
     },
     "VESA version reported by 4F00h"},
    {"vram_kb",
     [](const ProfileLine& line, AdapterProfile& p, std::string_view value) {
       // 4F00h reports memory in blocks of 64 KiB, hence the second test: 300 is in range but
       // leaves 44 over and fails.
       p.vram_kb = line.number(value, 10, 256, 65536);
       if (p.vram_kb % 64 != 0) line.fail("vram_kb must be a multiple of 64");
     },
     [](const AdapterProfile&, const AdapterProfile& p) { return std::to_string(p.vram_kb); },
     "video memory, 256 to 65536, a multiple of 64"},
    {"mode_list",
     [](const ProfileLine& line, AdapterProfile& p, std::string_view value) {
       if (value != "rom" && value != "info_block") line.fail("mode_list takes rom or info_block");
       p.modeListInInfoBlock = value == "info_block";
     },
     [](const AdapterProfile&, const AdapterProfile& p) {
       return std::string(p.modeListInInfoBlock ? "info_block" : "rom");
     },
     "rom, or info_block (the reserved part of the 4F00h block)"},
    {"modes",
     [](const ProfileLine& line, AdapterProfile& p, std::string_view value) {
       // The list is replaced, not extended, so a second modes value drops the first. Order and
       // duplicates stay as written.
       p.modes = line.modeList(value);
       if (p.modes.size() > kRomModeListCapacity)
         line.fail("at most " + std::to_string(kRomModeListCapacity) + " modes fit the ROM's list");
     },
     [](const AdapterProfile&, const AdapterProfile& p) { return ModeListText(p.modes); },
     "hexadecimal mode numbers, in the order 4F00h lists them"},
    {"no_bios_output",
     [](const ProfileLine& line, AdapterProfile& p, std::string_view value) {
       p.noBiosOutput = line.modeList(value);
     },
     [](const AdapterProfile&, const AdapterProfile& p) { return ModeListText(p.noBiosOutput); },
     "modes whose 4F01h attributes lack bit 2 (BIOS output supported)"},
    {"oem",
     [](const ProfileLine& line, AdapterProfile& p, std::string_view value) {
       if (value.size() > kMaxOemLength) line.fail("the OEM string is longer than 180 characters");
       p.oem = value;
     },
     [](const AdapterProfile&, const AdapterProfile& p) { return p.oem; },
     "OEM string, at most 180 characters"},
    {"info_bytes",
     [](const ProfileLine& line, AdapterProfile& p, std::string_view value) {
       // Unlike the mode lists, these bytes are appended, so repeated keys add up. BlockBytesText
       // turns them back into text, one string per run.
       ReadBlockBytes(line, value, vesa::kInfoBytesVbe2, p.infoBytes);
     },
     nullptr, "OFFSET BYTE...: bytes of the 4F00h block as they are (hexadecimal)"},
};

// Windows A and B go through the same helpers, so a change to SetWindow or Segment reaches both.
// Each value is checked by itself; no reader here compares it with another field.
const Window kWindowKeys[] = {
    {"window_a",
     [](const ProfileLine& line, WindowLayout& w, std::string_view value) {
       SetWindow(line, w.attributesA, value);
     },
     [](const AdapterProfile&, const WindowLayout& w) { return WindowText(w.attributesA); },
     "rw, r, w or none"},
    {"window_b",
     [](const ProfileLine& line, WindowLayout& w, std::string_view value) {
       SetWindow(line, w.attributesB, value);
     },
     [](const AdapterProfile&, const WindowLayout& w) { return WindowText(w.attributesB); },
     "rw, r, w or none"},
    {"window_a_segment",
     [](const ProfileLine& line, WindowLayout& w, std::string_view value) {
       w.segmentA = Segment(line, value);
     },
     [](const AdapterProfile&, const WindowLayout& w) { return Hex(w.segmentA, 4); },
     "hexadecimal, a multiple of 40h"},
    {"window_b_segment",
     [](const ProfileLine& line, WindowLayout& w, std::string_view value) {
       w.segmentB = Segment(line, value);
     },
     [](const AdapterProfile&, const WindowLayout& w) { return Hex(w.segmentB, 4); },
     "hexadecimal, a multiple of 40h"},
    {"granularity_kb",
     [](const ProfileLine& line, WindowLayout& w, std::string_view value) {
       w.granularity_kb = static_cast<uint16_t>(line.number(value, 10, 1, 64));
     },
     [](const AdapterProfile&, const WindowLayout& w) { return std::to_string(w.granularity_kb); },
     "1 to 64"},
    {"window_size_kb",
     [](const ProfileLine& line, WindowLayout& w, std::string_view value) {
       w.size_kb = static_cast<uint16_t>(line.number(value, 10, 1, 64));
     },
     [](const AdapterProfile&, const WindowLayout& w) { return std::to_string(w.size_kb); },
     "1 to 64"},
};

const Mode kModeKeys[] = {
    {"model",
     [](const ProfileLine& line, CardMode& m, std::string_view value) {
       // Only the kind changes. Width and height keep their pixel values, and later cell and
       // resolution values are read according to the new kind.
       for (const auto& [kind, name] : kModelNames) {
         if (name != value) continue;
         m.mode.kind = kind;
         return;
       }
       line.fail("a model is text, planar16, packed256, direct15, direct16, direct24 or direct32");
     },
     [](const AdapterProfile&, const CardMode& m) { return std::string(ModelName(m.mode.kind)); },
     "text, planar16, packed256, direct15, direct16, direct24 or direct32"},
    {"cell",
     [](const ProfileLine& line, CardMode& m, std::string_view value) {
       // The limit of 16 merely bounds the parse; the test below picks out the three sizes
       // allowed.
       const auto [width, height] = Size(line, value, 16);
       if (width != 8 || (height != 8 && height != 14 && height != 16))
         line.fail("a character cell is 8x8, 8x14 or 8x16");
       // The row count has to be taken before charHeight changes, and a height of 0 must not reach
       // the division in rows(). A text mode 400 lines high with 16-line cells has 25 rows; after
       // "8x8" it keeps them and becomes 25 * 8 = 200 lines high.
       const uint16_t rows = m.mode.charHeight ? m.mode.rows() : 0;
       m.mode.charHeight = static_cast<uint8_t>(height);
       // A graphics mode's height is in pixels and does not depend on the font, so it stays.
       if (m.mode.isText()) m.mode.height_px = static_cast<uint16_t>(rows * height);
     },
     [](const AdapterProfile&, const CardMode& m) {
       return "8x" + std::to_string(m.mode.charHeight);
     },
     "character cell, 8x8, 8x14 or 8x16: the ROM font its text is drawn with"},
    {"resolution",
     [](const ProfileLine& line, CardMode& m, std::string_view value) {
       // For text, the numbers are cells and are stored as pixels: "132x43" with 8-line cells
       // becomes 1056 x 344. The height is multiplied by the cell height known at this moment, so
       // while that is 0 the height comes out 0 too. The largest text size, 255 rows of 16 lines,
       // is 4080 and fits 16 bits.
       const bool text = m.mode.isText();
       const auto [width, height] = Size(line, value, text ? 255 : 4096);
       m.mode.width_px = static_cast<uint16_t>(text ? width * 8 : width);
       m.mode.height_px = static_cast<uint16_t>(text ? height * m.mode.charHeight : height);
     },
     [](const AdapterProfile&, const CardMode& m) {
       const VideoMode& v = m.mode;
       return v.isText() ? std::to_string(v.columns()) + "x" + std::to_string(v.rows())
                         : std::to_string(v.width_px) + "x" + std::to_string(v.height_px);
     },
     "pixels (text: columns x rows)"},
    {"bytes_per_line",
     [](const ProfileLine& line, CardMode& m, std::string_view value) {
       // 0 is refused because the field uses it for "no more than needed". Whether the line is
       // long enough for its pixels is not tested here but in ModeProblem, which knows the whole
       // mode.
       m.mode.bytesPerLine = static_cast<uint16_t>(line.number(value, 10, 1, 0xFFFF));
     },
     [](const AdapterProfile&, const CardMode& m) {
       return m.mode.bytesPerLine ? std::to_string(m.mode.bytesPerLine) : std::string();
     },
     "when a scan line (text: row of cells) takes more than its pixels"},
    {"bits",
     [](const ProfileLine& line, CardMode& m, std::string_view value) {
       // Kept beside the mode's kind, which does not change, so the layout still follows the
       // model.
       m.bitsPerPixel = static_cast<uint8_t>(line.number(value, 10, 1, 32));
     },
     [](const AdapterProfile&, const CardMode& m) {
       return m.bitsPerPixel ? std::to_string(*m.bitsPerPixel) : std::string();
     },
     "bits per pixel that 4F01h reports, when not the model's"},
    {"planes",
     [](const ProfileLine& line, CardMode& m, std::string_view value) {
       m.planes = static_cast<uint8_t>(line.number(value, 10, 1, 8));
     },
     [](const AdapterProfile&, const CardMode& m) {
       return m.planes ? std::to_string(*m.planes) : std::string();
     },
     "planes that 4F01h reports, when not the model's"},
    {"attributes",
     [](const ProfileLine& line, CardMode& m, std::string_view value) {
       m.attributes = static_cast<uint16_t>(line.number(value, 16, 0, 0xFFFF));
     },
     [](const AdapterProfile&, const CardMode& m) {
       // Tests whether a value was given, not whether it is nonzero: attributes of 0 are written
       // as "0000", and absent ones as empty text.
       return m.attributes ? Hex(*m.attributes, 4) : std::string();
     },
     "4F01h attributes in hexadecimal (bit 0 supported, 1 information, 2 BIOS output, "
     "3 colour, 4 graphics)"},
    {"window_function",
     [](const ProfileLine& line, CardMode& m, std::string_view value) {
       m.windowFunction = YesNo(line, value, "window_function");
     },
     [](const AdapterProfile&, const CardMode& m) {
       // "no" is written as empty text, the same as a mode that never had the key.
       return std::string(m.windowFunction ? "yes" : "");
     },
     "yes: 4F01h gives a far window function"},
    {"bytes",
     [](const ProfileLine& line, CardMode& m, std::string_view value) {
       // Appended like info_bytes, but held within the size of the 4F01h block.
       ReadBlockBytes(line, value, vesa::kModeInfoBytes, m.bytes);
     },
     nullptr, "OFFSET BYTE...: bytes of the 4F01h block as they are (hexadecimal)"},
};
// clang-format on

}  // namespace

// Always throws, with a message of the form "source:line: what". Readers throughout the tables use
// it as the end of a failed branch and go on below it as if the value were good.
void ProfileLine::fail(const std::string& what) const {
  std::ostringstream s;
  s << source_ << ':' << line_ << ": " << what;
  throw std::runtime_error(s.str());
}

// The whole text must be one number in the given base. from_chars skips no blanks and takes no
// sign or 0x prefix, so " 5", "+5" and "0x13" all fail, as do empty text and values too large for
// 32 bits. Both limits are inclusive.
uint32_t ProfileLine::number(std::string_view value, int base, uint32_t low, uint32_t high) const {
  uint32_t v = 0;
  const auto [end, ec] = std::from_chars(value.data(), value.data() + value.size(), v, base);
  if (ec != std::errc{} || end != value.data() + value.size() || v < low || v > high)
    fail("bad value \"" + std::string(value) + "\"");
  return v;
}

// Splits at white space and reads each word as hexadecimal: "13 101" gives 13h and 101h. Empty
// text gives an empty list, and one bad word fails the whole value.
std::vector<uint16_t> ProfileLine::modeList(std::string_view value) const {
  std::vector<uint16_t> modes;
  std::istringstream words{std::string(value)};
  std::string word;
  while (words >> word) modes.push_back(static_cast<uint16_t>(number(word, 16, 0, 0xFFFF)));
  return modes;
}

// The tables have static storage, so these spans stay valid for the whole run.
std::span<const ProfileKey<AdapterProfile>> CardKeys() {
  return kCardKeys;
}
std::span<const ProfileKey<WindowLayout>> WindowKeys() {
  return kWindowKeys;
}
std::span<const ProfileKey<CardMode>> ModeKeys() {
  return kModeKeys;
}

std::string_view ModelName(ModeKind kind) {
  for (const auto& [k, name] : kModelNames)
    if (k == kind) return name;
  // A kind missing from the table gives an empty view rather than an error.
  return {};
}

// Reads a start offset and then bytes for consecutive offsets: "4 00 02" appends the pairs (4, 0)
// and (5, 2). Earlier contents of into stay, and nothing is sorted or merged.
void ReadBlockBytes(const ProfileLine& line, std::string_view value, uint16_t blockSize,
                    BlockBytes& into) {
  std::istringstream words{std::string(value)};
  std::string word;
  if (!(words >> word)) line.fail("block bytes are OFFSET BYTE... in hexadecimal");
  uint32_t at = line.number(word, 16, 0, blockSize - 1u);
  while (words >> word) {
    // Tested before each byte, so the last offset of the block can still be filled. Bytes ahead of
    // the failing one have already been appended when this throws.
    if (at >= blockSize) line.fail("the bytes run past the block's " + std::to_string(blockSize));
    into.emplace_back(static_cast<uint16_t>(at++),
                      static_cast<uint8_t>(line.number(word, 16, 0, 0xFF)));
  }
}

// The reverse of ReadBlockBytes: the pairs (4, 0), (5, 2) and (9, 1) become "04 00 02" and "09
// 01". Pairs are taken in the order they stand.
std::vector<std::string> BlockBytesText(const BlockBytes& bytes) {
  constexpr size_t kRun = 16;
  std::vector<std::string> runs;
  size_t inRun = 0;
  // No 16-bit offset can equal this, so the first pair opens a run and runs.back() has a string to
  // extend.
  uint32_t next = UINT32_MAX;
  for (const auto& [at, value] : bytes) {
    // A gap or a step back needs a new offset, since a run can only say where it starts; a full
    // run of 16 is also closed, which keeps the strings short.
    if (at != next || inRun == kRun) {
      runs.push_back(Hex(at, 2));
      inRun = 0;
    }
    runs.back() += " " + Hex(value, 2);
    // Computed in 32 bits, so after offset FFFFh the next is 10000h and a following offset 0
    // starts its own run.
    next = at + 1u;
    ++inRun;
  }
  return runs;
}

}  // namespace pc
