// The escape sequences that terminals send for the keys of a PC keyboard that have no
// character of their own, and the scan codes those keys have on the PC.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace pc {

// The scan code of the key that the sequence ESC introducer parameters final stands for
// (introducer '[' or 'O'; a second '[' for the Linux console's F1-F5 is passed in parameters),
// or nothing for a sequence that names no PC key. Modifier parameters ("1;5") are ignored.
std::optional<uint8_t> ScanCodeOfEscape(char introducer, std::string_view parameters, char final);

}  // namespace pc
