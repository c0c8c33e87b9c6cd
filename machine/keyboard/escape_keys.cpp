/*
 * Turns the parts of a terminal's escape sequence into a PC scan code. The final character picks
 * the table: a letter names the key itself, while '~' means that the number before it does. A
 * sequence found in neither table gives nothing.
 */
#include "machine/keyboard/escape_keys.h"

#include <charconv>

#include "machine/keyboard/scan_codes.h"

namespace pc {
namespace {

// Keys named by the final letter: ESC [ A, ESC O A, ... (cursor keys, Home, End, F1-F4).
std::optional<uint8_t> ByLetter(char final) {
  switch (final) {
    case 'A': return kScanUp;
    case 'B': return kScanDown;
    case 'C': return kScanRight;
    case 'D': return kScanLeft;
    case 'H': return kScanHome;
    case 'F': return kScanEnd;
    case 'P': return kScanF1;
    case 'Q': return kScanF1 + 1;
    case 'R': return kScanF1 + 2;
    case 'S': return kScanF1 + 3;
    default: return std::nullopt;
  }
}

// Keys named by a number before '~': ESC [ 5 ~ is Page Up.
std::optional<uint8_t> ByNumber(int n) {
  switch (n) {
    case 1:
    case 7: return kScanHome;
    case 2: return kScanInsert;
    case 3: return kScanDelete;
    case 4:
    case 8: return kScanEnd;
    case 5: return kScanPageUp;
    case 6: return kScanPageDown;
    case 11:
    case 12:
    case 13:
    case 14:
    // For example, 13 gives 59 + 13 - 11 = 61, which is F3.
    case 15: return static_cast<uint8_t>(kScanF1 + n - 11);
    case 17:
    case 18:
    case 19:
    case 20:
    // The numbers skip 16, so F6 starts at 17; 21 gives 64 + 4 = 68, F10.
    case 21: return static_cast<uint8_t>(kScanF6 + n - 17);
    case 23: return kScanF11;
    case 24: return kScanF12;
    default: return std::nullopt;
  }
}

}  // namespace

std::optional<uint8_t> ScanCodeOfEscape(char introducer, std::string_view parameters, char final) {
  // Must come before the lookup by letter, which would take this A for the Up key.
  if (introducer == '[' && parameters == "[") {  // Linux console F1-F5: ESC [ [ A .. E
    if (final >= 'A' && final <= 'E') return static_cast<uint8_t>(kScanF1 + (final - 'A'));
    return std::nullopt;
  }
  // Parameters are not looked at here, so "1;5" with A is still Up.
  if (final != '~') return ByLetter(final);
  if (introducer != '[') return std::nullopt;
  int n = 0;
  const auto [end, error] =
      std::from_chars(parameters.data(), parameters.data() + parameters.size(), n);
  // Parsing may stop only at the end or at a ';': "5;2" gives 5, Page Up. Empty parameters fail as
  // no number. The end is compared first, so that *end is not read past the text.
  if (error != std::errc{} || (end != parameters.data() + parameters.size() && *end != ';'))
    return std::nullopt;
  return ByNumber(n);
}

}  // namespace pc
