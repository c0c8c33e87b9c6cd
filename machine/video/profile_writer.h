// A profile as the text of a profile file: what vorpex-cardimport writes, for a user to edit.
#pragma once

#include <string>
#include <string_view>

#include "machine/video/adapter_profile.h"

namespace pc {

// The profile file that gives this profile, starting from profile "a": the card's keys, then
// each listed mode in full, each key with its comment. `title` opens it as a comment.
std::string ProfileText(const AdapterProfile& profile, std::string_view title);

}  // namespace pc
