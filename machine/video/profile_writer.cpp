/*
 * Turns a profile into editable text by walking the key tables, so the names, notation and
 * comments come from the tables that describe the keys. One KeyWriter collects all the text, and
 * ProfileText appends titles, blank lines and byte runs to that same string between its calls. The
 * order matters: card and window keys come first and so carry the comments that later mode
 * sections leave out.
 */
#include "machine/video/profile_writer.h"

#include <algorithm>
#include <cstdio>
#include <set>
#include <vector>

#include "machine/video/profile_keys.h"

namespace pc {

namespace {

constexpr size_t kCommentColumn = 40;

void Line(std::string& out, const std::string& key, const std::string& value,
          std::string_view comment) {
  std::string line = key + " = " + value;
  if (!comment.empty()) {
    // A 12-character line is padded so that # stands at index 40; a 45-character one gets a single
    // space, which keeps value and comment apart.
    line.resize(std::max(line.size() + 1, kCommentColumn), ' ');
    line += "# " + std::string(comment);
  }
  out += line + "\n";
}

// The keys whose value is set (and differs from unlessEqualTo's); each key's comment goes with
// its first line only.
class KeyWriter {
 public:
  explicit KeyWriter(const AdapterProfile& p) : p_(p) {}

  template <class Target>
  void write(const std::string& prefix, std::span<const ProfileKey<Target>> keys,
             const Target& target, const Target* unlessEqualTo = nullptr) {
    for (const ProfileKey<Target>& key : keys) {
      if (!key.get) continue;
      const std::string value = key.get(p_, target);
      // An empty value means the key is unset. Values are compared as written text, so a
      // difference that the notation does not show is not written.
      if (value.empty() || (unlessEqualTo && key.get(p_, *unlessEqualTo) == value)) continue;
      // The prefix plays no part here: a key commented in one mode's section stays bare in the
      // next.
      const bool first = commented_.insert(key.name).second;
      Line(out_, prefix + std::string(key.name), value, first ? key.comment : "");
    }
  }
  std::string& text() { return out_; }

 private:
  const AdapterProfile& p_;
  std::string out_;
  // Views, not copies: the key tables must outlive the writer.
  std::set<std::string_view> commented_;
};

void Bytes(std::string& out, const std::string& key, const BlockBytes& bytes) {
  for (const std::string& run : BlockBytesText(bytes)) Line(out, key, run, "");
}

// The block's bytes that are not 0, and its first byte in any case, so that the mode has a line.
BlockBytes ListedBytes(const ListedMode& m) {
  // A block starting 00 00 1F gives entries for offsets 0 and 2 only.
  BlockBytes bytes;
  for (std::size_t i = 0; i < m.block.size(); ++i)
    if (i == 0 || m.block[i] != 0) bytes.emplace_back(static_cast<uint16_t>(i), m.block[i]);
  return bytes;
}

std::string ModeName(uint16_t number) {
  // Sixteen bits make at most four hexadecimal digits, so 0x101 becomes "101" with room to spare.
  char text[8];
  std::snprintf(text, sizeof text, "%X", number);
  return text;
}

}  // namespace

std::string ProfileText(const AdapterProfile& p, std::string_view title) {
  KeyWriter keys(p);
  // A reference into the writer, so direct appends and keys.write stay in order.
  std::string& out = keys.text();
  out = "# " + std::string(title) + "\n";
  keys.write("", CardKeys(), p);
  keys.write("", WindowKeys(), p.windows);
  Bytes(out, "info_bytes", p.infoBytes);
  std::vector<uint16_t> written;
  for (uint16_t number : p.modes) {
    // The mode list may repeat a number; its section is written once, at the first place.
    if (std::find(written.begin(), written.end(), number) != written.end()) continue;
    written.push_back(number);
    const std::string prefix = "mode " + ModeName(number) + " ";
    if (const ListedMode* listed = p.findListedOnly(number)) {
      out += "\n# listed, but the card cannot set it\n";
      Bytes(out, prefix + std::string(kListedBlockKey), ListedBytes(*listed));
      continue;
    }
    const CardMode* m = p.findMode(number);
    // A listed number with neither a raw block nor a mode gets no section.
    if (!m) continue;
    out += "\n";
    keys.write(prefix, ModeKeys(), *m);
    if (m->windows) {
      // A CardMode with nothing but the mode has no windows of its own, so this is the layout used
      // without an override; only keys that differ from it are written.
      const WindowLayout usual = p.windowsOf(CardMode{m->mode});
      keys.write(prefix, WindowKeys(), *m->windows, &usual);
    }
    Bytes(out, prefix + "bytes", m->bytes);
  }
  return out;
}

}  // namespace pc
