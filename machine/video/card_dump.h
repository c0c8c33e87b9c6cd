// Card dumps: the answers of a real card's VESA BIOS, as a small DOS program could write them
// (format in README.md), read as an adapter profile. The card built from one answers 4F00h and
// 4F01h with the dump's blocks byte for byte, far pointers aside.
#pragma once

#include <string_view>

#include "machine/video/adapter_profile.h"

namespace pc {

// Whether the text is a card dump: its first line that is not blank or a comment starts with
// "vbe-dump".
bool IsCardDump(std::string_view text);

// The profile of the dumped card; `source` names the dump in error messages. Throws
// std::runtime_error naming the line for a dump that does not parse, blocks of the wrong size,
// 4F01h lines that do not match the mode list, a version outside 1.0 to 3.9 or a mode number
// that is neither a BIOS (00h-7Fh) nor a VESA mode (100h-3FFFh). A mode the card cannot show
// is listed and described as the dump gives it, and cannot be set.
AdapterProfile ParseCardDump(std::string_view text, std::string_view source);

}  // namespace pc
