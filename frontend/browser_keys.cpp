/*
 * Looks the key up among the fixed names first and treats it as typed text only when no name
 * matches. Whatever is neither a name nor a single character gives an empty string.
 */
#include "frontend/browser_keys.h"

#include <array>
#include <cstdint>

#include "machine/keyboard/scan_codes.h"
#include "platform/core/cp437.h"

namespace pc {

namespace {

struct NamedKey {
  std::string_view name;
  uint8_t code;   // the character, or the scan code of an extended key
  bool extended;  // 00h and the scan code
};

constexpr std::array<NamedKey, 26> kNamedKeys = {{
    {"Enter", 0x0D, false},         {"Backspace", 0x08, false},
    {"Tab", 0x09, false},           {"Escape", 0x1B, false},
    {"ArrowUp", kScanUp, true},     {"ArrowDown", kScanDown, true},
    {"ArrowLeft", kScanLeft, true}, {"ArrowRight", kScanRight, true},
    {"Home", kScanHome, true},      {"End", kScanEnd, true},
    {"PageUp", kScanPageUp, true},  {"PageDown", kScanPageDown, true},
    {"Insert", kScanInsert, true},  {"Delete", kScanDelete, true},
    {"F1", kScanF1, true},          {"F2", kScanF1 + 1, true},
    {"F3", kScanF1 + 2, true},      {"F4", kScanF1 + 3, true},
    {"F5", kScanF1 + 4, true},      {"F6", kScanF1 + 5, true},
    {"F7", kScanF1 + 6, true},      {"F8", kScanF1 + 7, true},
    {"F9", kScanF1 + 8, true},      {"F10", kScanF1 + 9, true},
    {"F11", kScanF11, true},        {"F12", kScanF12, true},
}};

// True when text is exactly one character of UTF-8.
bool OneCharacter(std::string_view text) {
  if (text.empty()) return false;
  // Only the lead byte decides the length: E2h asks for 3 bytes, while "Shift" starts below 80h,
  // asks for 1 and fails with its 5.
  const auto lead = static_cast<uint8_t>(text[0]);
  const std::size_t length = lead < 0x80 ? 1 : lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : 2;
  return text.size() == length;
}

}  // namespace

std::string PcKeyOfBrowserKey(std::string_view key, bool ctrl) {
  // Ctrl is not looked at here, so a named key gives the same code with or without it.
  for (const NamedKey& k : kNamedKeys) {
    if (k.name != key) continue;
    // Built from a character list because the leading 00h would end a C string at once.
    if (k.extended) return std::string{'\0', static_cast<char>(k.code)};
    return std::string(1, static_cast<char>(k.code));
  }
  if (!OneCharacter(key)) return {};
  const char c = key[0];
  if (ctrl) {
    // Ctrl with c gives 63h - 61h + 1 = 03h, and a capital C gives the same.
    if (c >= 'a' && c <= 'z') return std::string(1, static_cast<char>(c - 'a' + 1));
    if (c >= 'A' && c <= 'Z') return std::string(1, static_cast<char>(c - 'A' + 1));
    return {};
  }
  return Utf8ToCp437(key);
}

}  // namespace pc
