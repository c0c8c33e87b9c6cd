#include "platform/keyboard/escape_keys.h"

#include <charconv>

namespace pc {
namespace {

// PC scan codes of the extended keys.
constexpr uint8_t kF1 = 59, kF6 = 64, kF11 = 133, kF12 = 134;
constexpr uint8_t kHome = 71, kUp = 72, kPageUp = 73, kLeft = 75, kRight = 77, kEnd = 79;
constexpr uint8_t kDown = 80, kPageDown = 81, kInsert = 82, kDelete = 83;

// Keys named by the final letter: ESC [ A, ESC O A, ... (cursor keys, Home, End, F1-F4).
std::optional<uint8_t> ByLetter(char final) {
  switch (final) {
    case 'A': return kUp;
    case 'B': return kDown;
    case 'C': return kRight;
    case 'D': return kLeft;
    case 'H': return kHome;
    case 'F': return kEnd;
    case 'P': return kF1;
    case 'Q': return kF1 + 1;
    case 'R': return kF1 + 2;
    case 'S': return kF1 + 3;
    default: return std::nullopt;
  }
}

// Keys named by a number before '~': ESC [ 5 ~ is Page Up.
std::optional<uint8_t> ByNumber(int n) {
  switch (n) {
    case 1:
    case 7: return kHome;
    case 2: return kInsert;
    case 3: return kDelete;
    case 4:
    case 8: return kEnd;
    case 5: return kPageUp;
    case 6: return kPageDown;
    case 11:
    case 12:
    case 13:
    case 14:
    case 15: return static_cast<uint8_t>(kF1 + n - 11);
    case 17:
    case 18:
    case 19:
    case 20:
    case 21: return static_cast<uint8_t>(kF6 + n - 17);
    case 23: return kF11;
    case 24: return kF12;
    default: return std::nullopt;
  }
}

}  // namespace

std::optional<uint8_t> ScanCodeOfEscape(char introducer, std::string_view parameters, char final) {
  if (introducer == '[' && parameters == "[") {  // Linux console F1-F5: ESC [ [ A .. E
    if (final >= 'A' && final <= 'E') return static_cast<uint8_t>(kF1 + (final - 'A'));
    return std::nullopt;
  }
  if (final != '~') return ByLetter(final);
  if (introducer != '[') return std::nullopt;
  int n = 0;
  const auto [end, error] =
      std::from_chars(parameters.data(), parameters.data() + parameters.size(), n);
  if (error != std::errc{} || (end != parameters.data() + parameters.size() && *end != ';'))
    return std::nullopt;
  return ByNumber(n);
}

}  // namespace pc
