/*
 * Provides the adapter profiles, either from a built-in table or from a user's text. The table is
 * made on first use, and both the lookup by name and the parser draw on it. Text is read line by
 * line as key = value, and each line changes a profile that starts as a copy of the first built-in
 * one, so later lines override earlier ones. Limits on one value are checked at its own line,
 * limits that join several keys after the last one. A rejected value ends the parse with an
 * exception that carries source and line.
 */
#include "platform/video/adapter_profile.h"

#include <charconv>
#include <filesystem>
#include <sstream>
#include <stdexcept>

#include "platform/host/user_file.h"
#include "platform/video/mode_table.h"
#include "platform/video/video_rom.h"

namespace pc {

namespace {

constexpr uint8_t kReadWrite = kWindowSupported | kWindowReadable | kWindowWritable;
constexpr uint8_t kReadOnly = kWindowSupported | kWindowReadable;
constexpr uint8_t kWriteOnly = kWindowSupported | kWindowWritable;

// Every VESA mode of the table.
std::vector<uint16_t> AllVesaModes() {
  std::vector<uint16_t> list;
  for (const VideoMode& m : AllVideoModes())
    if (m.isVesa()) list.push_back(m.number);
  return list;
}

// The struct's defaults plus all VESA modes; the built-in variants then set only what differs.
AdapterProfile Profile(std::string name) {
  AdapterProfile p;
  p.name = std::move(name);
  p.modes = AllVesaModes();
  return p;
}

// Profile a has to stay first, because the parser starts from front().
std::vector<AdapterProfile> MakeBuiltInProfiles() {
  std::vector<AdapterProfile> list;
  // (a) VBE 2.0, window A reads and writes, 64 KiB granularity.
  list.push_back(Profile("a"));
  // (b) window A reads and window B writes, both at A000h, 4 KiB granularity.
  AdapterProfile b = Profile("b");
  b.windowA = kReadOnly;
  b.windowB = kWriteOnly;
  b.granularity_kb = 4;
  list.push_back(b);
  // (c) VBE 1.1: the modes that version knew, text resolutions in pixels, and mode 13h in the
  // list reported as 320 x 400.
  AdapterProfile c = Profile("c");
  c.versionMajor = 1;
  c.versionMinor = 1;
  // Replaces the full list from Profile(). Mode 13h must be named here, since AllVesaModes() takes
  // only numbers from 100h up.
  c.modes = {0x100, 0x101, 0x102, 0x103, 0x104, 0x105, 0x106,
             0x107, 0x108, 0x109, 0x10A, 0x10B, 0x10C, 0x013};
  list.push_back(c);
  // (d) the mode list lies in the reserved part of the information block.
  AdapterProfile d = Profile("d");
  d.modeListInInfoBlock = true;
  list.push_back(d);
  // (e) no VESA BIOS at all.
  AdapterProfile e = Profile("e");
  e.vesa = false;
  list.push_back(e);
  // (f) window A only reads and there is no window B: no window serves writing.
  AdapterProfile f = Profile("f");
  f.windowA = kReadOnly;
  list.push_back(f);
  return list;
}

[[noreturn]] void Fail(std::string_view source, int line, const std::string& what) {
  std::ostringstream s;
  s << source << ':' << line << ": " << what;
  throw std::runtime_error(s.str());
}

// '\r' counts as blank, so lines ending in CR LF parse like the others. The result points into the
// argument's memory and lives no longer than that.
std::string_view Trim(std::string_view s) {
  const auto first = s.find_first_not_of(" \t\r");
  if (first == std::string_view::npos) return {};
  const auto last = s.find_last_not_of(" \t\r");
  return s.substr(first, last - first + 1);
}

// A whole number in the given base, within [low, high].
bool ParseNumber(std::string_view text, int base, uint32_t low, uint32_t high, uint32_t& out) {
  uint32_t v = 0;
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), v, base);
  // The end check refuses trailing characters: "64k" stops at the k and fails. Empty text, signs
  // and values out of range fail too, and out then keeps its old value.
  if (ec != std::errc{} || end != text.data() + text.size() || v < low || v > high) return false;
  out = v;
  return true;
}

// "rw", "r", "w" or "none".
bool ParseWindow(std::string_view text, uint8_t& out) {
  if (text == "none") return out = 0, true;
  if (text == "rw") return out = kReadWrite, true;
  if (text == "r") return out = kReadOnly, true;
  if (text == "w") return out = kWriteOnly, true;
  return false;
}

// Holds the source name and current line for the error messages. The line count is not set back,
// so one object serves one parse, and the source text must outlive it.
class ProfileParser {
 public:
  explicit ProfileParser(std::string_view source) : source_(source) {}

  AdapterProfile parse(std::string_view text) {
    // A copy, so the shared table stays unchanged. Keys absent from the text keep the values of
    // profile a.
    AdapterProfile p = BuiltInProfiles().front();
    p.name = std::string(source_);
    std::istringstream in{std::string(text)};
    std::string raw;
    while (std::getline(in, raw)) {
      // Counted before blank and comment lines are skipped, so that messages match the numbering
      // of the text.
      ++line_;
      std::string_view content = raw;
      // Without a '#' find() gives npos and the whole line stays. The cut comes before the split,
      // so no value can contain a '#', not even the OEM string.
      content = Trim(content.substr(0, content.find('#')));
      if (content.empty()) continue;
      const auto eq = content.find('=');
      if (eq == std::string_view::npos) fail("expected key = value");
      // Only the first '=' splits; further ones belong to the value. An empty value is passed on:
      // numbers refuse it, while an empty "modes" clears the list.
      apply(p, Trim(content.substr(0, eq)), Trim(content.substr(eq + 1)));
    }
    // Segment, size and list placement may come in any order, so they are judged together here. An
    // error now carries the number of the last line.
    checkWindows(p);
    if (p.modeListInInfoBlock && p.modes.size() > kInfoBlockModeListCapacity)
      fail("at most " + std::to_string(kInfoBlockModeListCapacity) +
           " modes fit the reserved part of the block");
    return p;
  }

 private:
  [[noreturn]] void fail(const std::string& what) const { Fail(source_, line_, what); }

  uint32_t number(std::string_view value, int base, uint32_t low, uint32_t high) const {
    uint32_t v = 0;
    if (!ParseNumber(value, base, low, high, v)) fail("bad value \"" + std::string(value) + "\"");
    return v;
  }

  void apply(AdapterProfile& p, std::string_view key, std::string_view value) {
    if (key == "base") {
      const std::string keepName = p.name;
      // Overwrites everything set so far except the name, so base belongs before the other keys:
      // vram_kb = 1024 followed by base = b ends at 4096 again.
      p = builtIn(value);
      p.name = keepName;
    } else if (key == "name") {
      p.name = std::string(value);
    } else if (key == "vesa") {
      if (value != "yes" && value != "no") fail("vesa takes yes or no");
      p.vesa = value == "yes";
    } else if (key == "version") {
      const auto dot = value.find('.');
      if (dot == std::string_view::npos) fail("version takes MAJOR.MINOR");
      // The first dot splits, so 1.2 gives 1 and 2, while 2.0.1 fails because "0.1" is not a whole
      // number.
      p.versionMajor = static_cast<uint8_t>(number(value.substr(0, dot), 10, 1, 3));
      p.versionMinor = static_cast<uint8_t>(number(value.substr(dot + 1), 10, 0, 9));
    } else if (key == "vram_kb") {
      p.vram_kb = number(value, 10, 256, 65536);
      // 4F00h reports memory in 64 KiB units, rounded down: 1000 KiB would show as 15 units, or
      // 960 KiB.
      if (p.vram_kb % 64 != 0) fail("vram_kb must be a multiple of 64");
    } else if (key == "window_a" || key == "window_b") {
      uint8_t& attributes = key == "window_a" ? p.windowA : p.windowB;
      if (!ParseWindow(value, attributes)) fail("a window is rw, r, w or none");
    } else if (key == "granularity_kb") {
      p.granularity_kb = static_cast<uint16_t>(number(value, 10, 1, 64));
    } else if (key == "window_size_kb") {
      p.windowSize_kb = static_cast<uint16_t>(number(value, 10, 1, 64));
    } else if (key == "window_a_segment" || key == "window_b_segment") {
      // The top value BFC0h leaves room for a window of exactly 1 KiB below C0000h. Larger windows
      // are measured in checkWindows(), once their size is known.
      const auto segment = static_cast<uint16_t>(number(value, 16, 0xA000, 0xBFC0));
      if (segment % 0x40 != 0) fail("a window segment must be a multiple of 40h (1 KiB)");
      (key == "window_a_segment" ? p.windowASegment : p.windowBSegment) = segment;
    } else if (key == "mode_list") {
      if (value != "rom" && value != "info_block") fail("mode_list takes rom or info_block");
      p.modeListInInfoBlock = value == "info_block";
    } else if (key == "modes") {
      p.modes = modeList(value);
      if (p.modes.size() > kRomModeListCapacity)
        fail("at most " + std::to_string(kRomModeListCapacity) + " modes fit the ROM's list");
    } else if (key == "no_bios_output") {
      p.noBiosOutput = modeList(value);
    } else if (key == "oem") {
      if (value.size() > 180) fail("the OEM string is longer than 180 characters");
      p.oem = std::string(value);
    } else {
      fail("unknown key \"" + std::string(key) + "\"");
    }
  }

  // Hexadecimal mode numbers that this card knows, in their order; repeats are kept.
  std::vector<uint16_t> modeList(std::string_view value) const {
    std::vector<uint16_t> modes;
    std::istringstream words{std::string(value)};
    std::string word;
    while (words >> word) {
      // Base 16 without a prefix: 101 means mode 101h, while "0x101" and "101,103" are refused
      // because parsing stops at the x or the comma.
      const auto mode = static_cast<uint16_t>(number(word, 16, 0, 0xFFFF));
      if (!FindVideoMode(mode)) fail("mode " + word + " is not a mode this card knows");
      modes.push_back(mode);
    }
    return modes;
  }

  AdapterProfile builtIn(std::string_view name) const {
    for (const AdapterProfile& p : BuiltInProfiles())
      if (p.name == name) return p;
    fail("unknown base profile \"" + std::string(name) + "\"");
  }

  void checkWindows(const AdapterProfile& p) const {
    for (const auto& [attributes, segment] :
         {std::pair{p.windowA, p.windowASegment}, std::pair{p.windowB, p.windowBSegment}}) {
      // A window with no attribute bits is not checked. The end is exclusive: B000h with 64 KiB
      // ends at C0000h and passes, B040h ends at C0400h and fails.
      if (attributes != 0 && Linear(segment) + p.windowSize_kb * 1024u > 0xC0000)
        fail("a window reaches past the video range at C000h");
    }
  }

  static uint32_t Linear(uint16_t segment) { return static_cast<uint32_t>(segment) << 4; }

  std::string_view source_;
  int line_ = 0;
};

}  // namespace

const std::vector<AdapterProfile>& BuiltInProfiles() {
  static const std::vector<AdapterProfile> profiles = MakeBuiltInProfiles();
  return profiles;
}

AdapterProfile ParseAdapterProfile(std::string_view text, std::string_view source) {
  return ProfileParser(source).parse(text);
}

// Built-in names win over files, so a file called a needs a path such as ./a. A mistyped name is
// tried as a path, which is why the read error also mentions the names.
AdapterProfile LoadAdapterProfile(std::string_view nameOrPath) {
  for (const AdapterProfile& p : BuiltInProfiles())
    if (p.name == nameOrPath) return p;
  try {
    return ParseAdapterProfile(ReadUserFile(std::filesystem::path(nameOrPath)), nameOrPath);
  } catch (const UserFileError& e) {
    throw std::runtime_error("VORPEX_ADAPTER: \"" + std::string(nameOrPath) +
                             "\" is not a profile name (a to f), and the file " + e.what());
  }
}

}  // namespace pc
