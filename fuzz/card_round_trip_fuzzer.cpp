// The card importer's round trip: a card dump that reads as a card gives a profile file that
// reads back to the same card, with the same 4F00h block, mode list and 4F01h blocks.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <stdexcept>
#include <string>
#include <string_view>

#include "machine/video/card_dump.h"
#include "machine/video/profile_writer.h"
#include "machine/video/vesa_info.h"

namespace {

// What 4F01h answers for one of the card's listed modes.
pc::ModeInfoBlock Answer(const pc::AdapterProfile& p, uint16_t number) {
  if (const pc::ListedMode* listed = p.findListedOnly(number)) return listed->block;
  return pc::ModeBlock(p, *p.findMode(number));
}

bool SameCard(const pc::AdapterProfile& a, const pc::AdapterProfile& b) {
  if (a.modes != b.modes || a.modeListInInfoBlock != b.modeListInInfoBlock) return false;
  if (pc::ControllerBlock(a, {}) != pc::ControllerBlock(b, {})) return false;
  for (const uint16_t number : a.modes) {
    if (Answer(a, number) != Answer(b, number)) return false;
    if (a.findListedOnly(number) != nullptr || b.findListedOnly(number) != nullptr) {
      if (a.findListedOnly(number) == nullptr || b.findListedOnly(number) == nullptr) return false;
      continue;
    }
    const pc::CardMode& ma = *a.findMode(number);
    const pc::CardMode& mb = *b.findMode(number);
    const pc::VideoMode& va = ma.mode;
    const pc::VideoMode& vb = mb.mode;
    if (va.kind != vb.kind || va.width_px != vb.width_px || va.height_px != vb.height_px ||
        va.charHeight != vb.charHeight || va.bytesPerLine != vb.bytesPerLine ||
        a.windowsOf(ma) != b.windowsOf(mb))
      return false;
  }
  return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  if (!pc::IsCardDump(text)) return 0;
  pc::AdapterProfile card;
  try {
    card = pc::ParseCardDump(text, "fuzz.dump");
  } catch (const std::runtime_error&) {
    return 0;  // refused with the line and reason
  }
  const std::string profile = pc::ProfileText(card, "made from fuzz.dump");
  pc::AdapterProfile back;
  try {
    back = pc::ParseAdapterText(profile, "fuzz.profile");
  } catch (const std::runtime_error& e) {
    std::fprintf(stderr, "the profile made of the dump is refused: %s\n%s", e.what(),
                 profile.c_str());
    std::abort();
  }
  if (!SameCard(card, back)) {
    std::fprintf(stderr, "the profile reads back to another card:\n%s", profile.c_str());
    std::abort();
  }
  return 0;
}
