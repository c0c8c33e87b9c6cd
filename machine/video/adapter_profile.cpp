/*
 * Builds the AdapterProfile of a card from a built-in letter, the text of a profile file or a card
 * dump. The built-in profiles are variations of one base made from the mode table. A profile file
 * starts from "a": card keys are applied while its lines are read, whereas mode keys are collected
 * and applied afterwards, when the card's own values are settled. Checks that depend on several
 * lines come last and report the line that best explains the problem.
 */
#include "machine/video/adapter_profile.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <map>
#include <optional>
#include <sstream>
#include <stdexcept>

#include "host/user_file.h"
#include "machine/video/card_dump.h"
#include "machine/video/mode_layout.h"
#include "machine/video/profile_keys.h"
#include "machine/video/video_rom.h"

namespace pc {

namespace {

constexpr uint8_t kReadOnly = vesa::kWindowSupported | vesa::kWindowReadable;
constexpr uint8_t kWriteOnly = vesa::kWindowSupported | vesa::kWindowWritable;

// Every VESA mode of the table.
std::vector<uint16_t> AllVesaModes() {
  std::vector<uint16_t> list;
  for (const VideoMode& m : AllVideoModes())
    if (m.isVesa()) list.push_back(m.number);
  return list;
}

// The reported list gets just the VESA modes, while modeSet gets the BIOS modes too, so these can
// be found without being listed.
AdapterProfile Profile(std::string name) {
  AdapterProfile p;
  p.name = std::move(name);
  p.modes = AllVesaModes();
  for (const VideoMode& m : AllVideoModes()) p.modeSet.push_back({m});
  return p;
}

// Carriage return counts as a blank, so files with CR LF line ends read the same.
std::string_view Trim(std::string_view s) {
  const auto first = s.find_first_not_of(" \t\r");
  if (first == std::string_view::npos) return {};
  const auto last = s.find_last_not_of(" \t\r");
  return s.substr(first, last - first + 1);
}

template <class Target>
const ProfileKey<Target>* FindKey(std::span<const ProfileKey<Target>> keys, std::string_view name) {
  for (const ProfileKey<Target>& key : keys)
    if (key.name == name) return &key;
  return nullptr;
}

// A "mode NUMBER KEY = value" line, kept until the card keys are all read: a mode's windows
// start from the card's, and a mode's keys take effect in the order of their table.
struct ModeAssignment {
  ProfileLine line;
  uint16_t mode;
  std::string key;
  std::string value;
};

// Reads one text. The members gather what must wait until the last line has been seen, so each
// text needs a new reader.
class ProfileReader {
 public:
  explicit ProfileReader(std::string_view source) : source_(source) {}

  AdapterProfile read(std::string_view text) {
    // Keys that the file leaves out keep the values of profile "a".
    AdapterProfile p = *BuiltInProfile("a");
    p.name = std::string(source_);
    std::istringstream in{std::string(text)};
    std::string raw;
    int number = 0;
    while (std::getline(in, raw)) {
      const ProfileLine line(source_, ++number);
      std::string_view content = raw;
      // Without a '#', find gives npos and substr keeps the whole line. A '#' inside a value
      // starts a comment as well.
      content = Trim(content.substr(0, content.find('#')));
      if (content.empty()) continue;
      const auto eq = content.find('=');
      if (eq == std::string_view::npos) line.fail("expected key = value");
      // The line is split at its first '='; further ones belong to the value.
      apply(p, line, Trim(content.substr(0, eq)), Trim(content.substr(eq + 1)));
    }
    const ProfileLine end(source_, number);
    // Modes are defined before the lists are checked, because a list may name a mode that the file
    // describes further down.
    defineModes(p);
    // The line that last set the list takes the blame; if none did, the error points to the end of
    // the text.
    checkModes(p.modes, p, modesLine_.value_or(end));
    checkModes(p.noBiosOutput, p, noBiosOutputLine_.value_or(end));
    checkWindows(p.windows, end);
    if (p.modeListInInfoBlock && p.modes.size() > kInfoBlockModeListCapacity)
      end.fail("at most " + std::to_string(kInfoBlockModeListCapacity) +
               " modes fit the reserved part of the block");
    return p;
  }

 private:
  void apply(AdapterProfile& p, const ProfileLine& line, std::string_view key,
             std::string_view value) {
    if (key.starts_with("mode ")) {
      std::istringstream words{std::string(key.substr(5))};
      std::string mode, field, more;
      // Exactly two words must follow "mode"; a missing or a third word is an error.
      if (!(words >> mode >> field) || (words >> more))
        line.fail("expected mode NUMBER KEY = value");
      const auto number = static_cast<uint16_t>(line.number(mode, 16, 0, 0x3FFF));
      if (number >= 0x80 && number < 0x100) line.fail("BIOS modes are 00h to 7Fh");
      if (field == kListedBlockKey) {
        // Several block lines for one mode share the same entry of the map.
        ReadBlockBytes(line, value, vesa::kModeInfoBytes, listedBlocks_[number]);
        return;
      }
      if (!FindKey(ModeKeys(), field) && !FindKey(WindowKeys(), field))
        line.fail("unknown mode key \"" + field + "\"");
      assignments_.push_back({line, number, field, std::string(value)});
      return;
    }
    if (const auto* card = FindKey(CardKeys(), key)) {
      card->set(line, p, value);
      // A "base" line counts as setting both lists, so it replaces the line remembered for each.
      if (key == "modes" || key == "base") modesLine_ = line;
      if (key == "no_bios_output" || key == "base") noBiosOutputLine_ = line;
    } else if (const auto* window = FindKey(WindowKeys(), key)) {
      window->set(line, p.windows, value);
    } else {
      line.fail("unknown key \"" + std::string(key) + "\"");
    }
  }

  // Modes new to the card join the end of its list unless the list names them.
  static void joinList(AdapterProfile& p, uint16_t number) {
    if (std::find(p.modes.begin(), p.modes.end(), number) == p.modes.end())
      p.modes.push_back(number);
  }

  // Modes given by their block alone replace any mode of that number the card could set.
  void defineListedOnly(AdapterProfile& p) {
    for (const auto& [number, bytes] : listedBlocks_) {
      for (const ModeAssignment& a : assignments_)
        if (a.mode == number)
          a.line.fail("mode " + Hex(number) + " is given by its block, which takes no other keys");
      ListedMode listed{number, {}};
      // Bytes that no line gives stay 0, and a later value for the same offset wins.
      for (const auto& [at, value] : bytes) listed.block[at] = value;
      // The number must leave modeSet, or findMode would still offer it as a mode that can be set.
      std::erase_if(p.modeSet, [n = number](const CardMode& c) { return c.mode.number == n; });
      p.listedOnly.push_back(listed);
      joinList(p, number);
    }
  }

  // Works in passes: block-only modes, creation of new modes, mode keys, windows, then checks.
  // Creation is finished before any key is set, since adding to modeSet may move its elements and
  // spoil references from findMode.
  void defineModes(AdapterProfile& p) {
    defineListedOnly(p);
    for (const ModeAssignment& a : assignments_) {
      // From its second line on, a new mode is found here, so firstLines_ holds one entry for each
      // new mode.
      if (p.findMode(a.mode)) continue;
      // Width and height start at 0, which the check at the end takes as a missing resolution.
      p.modeSet.push_back({VideoMode{a.mode, ModeKind::kPacked256, 0, 0, 16}});
      joinList(p, a.mode);
      firstLines_.emplace_back(a.mode, a.line);
    }
    // The key table is the outer loop, so its order decides and not the order in the file. When a
    // mode has the same key twice, the later line wins.
    for (const ProfileKey<CardMode>& key : ModeKeys())
      for (const ModeAssignment& a : assignments_)
        if (a.key == key.name) key.set(a.line, *p.findMode(a.mode), a.value);
    // A mode's windows are checked once all of its window lines are in, whatever their order:
    // a segment may come before the smaller size that makes it fit.
    std::map<uint16_t, const ProfileLine*> lastWindowLine;
    for (const ModeAssignment& a : assignments_) {
      const auto* window = FindKey(WindowKeys(), a.key);
      if (!window) continue;
      CardMode& m = *p.findMode(a.mode);
      // The first window line of a mode copies the layout it would otherwise use. A line that sets
      // just the granularity of a VESA mode thus keeps the card's segments and size.
      if (!m.windows) m.windows = p.windowsOf(m);
      window->set(a.line, *m.windows, a.value);
      // The pointer stays good because assignments_ no longer grows at this point.
      lastWindowLine[a.mode] = &a.line;
    }
    for (const auto& [number, line] : lastWindowLine)
      checkWindows(*p.findMode(number)->windows, *line);
    for (const auto& [number, line] : firstLines_) {
      const CardMode& m = *p.findMode(number);
      if (m.mode.width_px == 0) line.fail("mode " + Hex(number) + " has no resolution");
      const std::string problem = ModeProblem(m.mode);
      if (!problem.empty()) line.fail("mode " + Hex(number) + ": " + problem);
    }
  }

  static void checkModes(const std::vector<uint16_t>& list, const AdapterProfile& p,
                         const ProfileLine& line) {
    for (uint16_t mode : list)
      if (!p.findMode(mode) && !p.findListedOnly(mode))
        line.fail("mode " + Hex(mode) + " is not a mode this card knows");
  }

  static void checkWindows(const WindowLayout& w, const ProfileLine& line) {
    for (const auto& [attributes, segment] :
         {std::pair{w.attributesA, w.segmentA}, std::pair{w.attributesB, w.segmentB}}) {
      // A window may end exactly at C0000h: segment B800h with 32 KiB fits, but with 64 KiB it
      // would end at C8000h and is refused. A window with attributes 0 is not checked.
      if (attributes != 0 && (static_cast<uint32_t>(segment) << 4) + w.size_kb * 1024u > 0xC0000)
        line.fail("a window reaches past the video range at C000h");
    }
  }

  static std::string Hex(uint16_t mode) {
    char text[8];
    std::snprintf(text, sizeof text, "%X", mode);
    return text;
  }

  // A view, not a copy: the caller's string must outlive the reader.
  std::string_view source_;
  std::vector<ModeAssignment> assignments_;
  std::vector<std::pair<uint16_t, ProfileLine>> firstLines_;
  std::map<uint16_t, BlockBytes> listedBlocks_;  // what "mode NUMBER block" lines give
  std::optional<ProfileLine> modesLine_;
  std::optional<ProfileLine> noBiosOutputLine_;
};

}  // namespace

std::optional<AdapterProfile> BuiltInProfile(std::string_view name) {
  // Just one lower-case letter matches, so "A" and "ab" are left to be tried as paths.
  if (name.size() != 1 || name[0] < 'a' || name[0] > 'f') return std::nullopt;
  // (a) VBE 2.0, window A reads and writes, 64 KiB granularity: what Profile gives.
  AdapterProfile p = Profile(std::string(name));
  switch (name[0]) {
    case 'b':  // window A reads and window B writes, both at A000h, 4 KiB granularity
      p.windows.attributesA = kReadOnly;
      p.windows.attributesB = kWriteOnly;
      p.windows.granularity_kb = 4;
      break;
    case 'c':  // VBE 1.1: the modes that version knew, text resolutions in pixels, and mode 13h
               // in the list reported as 320 x 400
      p.versionMajor = 1;
      p.versionMinor = 1;
      // Shortens the reported list alone; modeSet still holds the whole table.
      p.modes = {0x100, 0x101, 0x102, 0x103, 0x104, 0x105, 0x106,
                 0x107, 0x108, 0x109, 0x10A, 0x10B, 0x10C, 0x013};
      break;
    case 'd':  // the mode list lies in the reserved part of the information block
      p.modeListInInfoBlock = true;
      break;
    case 'e':  // no VESA BIOS at all
      // The mode list and windows stay filled in, so code that reads them must look at this flag
      // first.
      p.vesa = false;
      break;
    case 'f':  // window A only reads and there is no window B: no window serves writing
      p.windows.attributesA = kReadOnly;
      break;
    default: break;
  }
  return p;
}

const std::vector<AdapterProfile>& BuiltInProfiles() {
  // Built at the first call and kept until the program ends, so the returned reference stays
  // valid.
  static const std::vector<AdapterProfile> profiles = [] {
    std::vector<AdapterProfile> list;
    for (const char* name : {"a", "b", "c", "d", "e", "f"}) list.push_back(*BuiltInProfile(name));
    return list;
  }();
  return profiles;
}

// The pointer holds until modeSet next changes. If a number occurred twice, the first entry would
// win.
const CardMode* AdapterProfile::findMode(uint16_t number) const {
  const auto it = std::find_if(modeSet.begin(), modeSet.end(),
                               [number](const CardMode& m) { return m.mode.number == number; });
  return it == modeSet.end() ? nullptr : &*it;
}

const ListedMode* AdapterProfile::findListedOnly(uint16_t number) const {
  const auto it = std::find_if(listedOnly.begin(), listedOnly.end(),
                               [number](const ListedMode& m) { return m.number == number; });
  return it == listedOnly.end() ? nullptr : &*it;
}

CardMode* AdapterProfile::findMode(uint16_t number) {
  // Without as_const this would pick the non-const overload, which is this function, and recurse
  // without end.
  return const_cast<CardMode*>(std::as_const(*this).findMode(number));
}

AdapterProfile ParseAdapterProfile(std::string_view text, std::string_view source) {
  return ProfileReader(source).read(text);
}

AdapterProfile LoadAdapterProfile(std::string_view nameOrPath) {
  // Built-in names come first: a file called "a" in the current directory needs a path such as
  // "./a".
  if (std::optional<AdapterProfile> p = BuiltInProfile(nameOrPath)) return std::move(*p);
  std::string text;
  try {
    text = ReadUserFile(std::filesystem::path(nameOrPath));
  } catch (const UserFileError& e) {
    // The message covers both readings of the value, since a mistyped name ends up here as a file
    // that cannot be read.
    throw std::runtime_error("VORPEX_ADAPTER: \"" + std::string(nameOrPath) +
                             "\" is not a profile name (a to f), and the file " + e.what());
  }
  return ParseAdapterText(text, nameOrPath);
}

AdapterProfile ParseAdapterText(std::string_view text, std::string_view source) {
  return IsCardDump(text) ? ParseCardDump(text, source) : ParseAdapterProfile(text, source);
}

}  // namespace pc
