/*
 * Turns a profile into key = value text: title, card keys, windows and info bytes, then a block
 * per listed mode. Keys() and Bytes() append to one string through Line(), and the key tables
 * decide which names and values appear.
 */
#include "platform/video/profile_writer.h"

#include <algorithm>
#include <cstdio>
#include <vector>

#include "platform/video/profile_keys.h"

namespace pc {

namespace {

constexpr size_t kCommentColumn = 40;

void Line(std::string& out, const std::string& key, const std::string& value,
          std::string_view comment) {
  std::string line = key + " = " + value;
  if (!comment.empty()) {
    // Keeps at least one blank before the '#': 30 characters are padded to 40, but 45 only to 46.
    line.resize(std::max(line.size() + 1, kCommentColumn), ' ');
    line += "# " + std::string(comment);
  }
  out += line + "\n";
}

template <class Target>
void Keys(std::string& out, const std::string& prefix, std::span<const ProfileKey<Target>> keys,
          const AdapterProfile& p, const Target& target, const Target* unlessEqualTo = nullptr) {
  for (const ProfileKey<Target>& key : keys) {
    if (!key.get) continue;
    const std::string value = key.get(p, target);
    // With unlessEqualTo given, only values that differ from it are written.
    if (value.empty() || (unlessEqualTo && key.get(p, *unlessEqualTo) == value)) continue;
    Line(out, prefix + std::string(key.name), value, key.comment);
  }
}

void Bytes(std::string& out, const std::string& key, const BlockBytes& bytes) {
  for (const std::string& run : BlockBytesText(bytes)) Line(out, key, run, "");
}

std::string ModeName(uint16_t number) {
  char text[8];
  std::snprintf(text, sizeof text, "%X", number);
  return text;
}

}  // namespace

std::string ProfileText(const AdapterProfile& p, std::string_view title) {
  std::string out = "# " + std::string(title) + "\n";
  Keys(out, "", CardKeys(), p, p);
  Keys(out, "", WindowKeys(), p, p.windows);
  Bytes(out, "info_bytes", p.infoBytes);
  std::vector<uint16_t> written;
  for (uint16_t number : p.modes) {
    const CardMode* m = p.findMode(number);
    // A number repeated in the list gets one block, at its first place; one without a CardMode
    // gets none.
    if (!m || std::find(written.begin(), written.end(), number) != written.end()) continue;
    written.push_back(number);
    const std::string prefix = "mode " + ModeName(number) + " ";
    out += "\n";
    Keys(out, prefix, ModeKeys(), p, *m);
    if (m->windows) {
      // The layout for the bare mode serves as the yardstick, so the block shows only the mode's
      // own deviations.
      const WindowLayout usual = p.windowsOf(CardMode{m->mode});
      Keys(out, prefix, WindowKeys(), p, *m->windows, &usual);
    }
    Bytes(out, prefix + "bytes", m->bytes);
  }
  return out;
}

}  // namespace pc
