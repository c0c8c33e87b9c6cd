// Mouse profiles: what kind of mouse and driver the machine has. A profile gives the number of
// buttons, what the driver's reset reports, the mickey ratio, and per video mode the coordinate
// grid and the default range that the driver's reset sets up.
#pragma once

#include <cstdint>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace pc {

// Driver coordinates for one kind of video mode.
struct MouseModeSettings {
  int16_t gridX = 1;  // driver units between reachable x positions
  int16_t gridY = 1;
  int16_t maxX = 639;  // default range after a reset: 0 ... maxX, 0 ... maxY
  int16_t maxY = 479;
};

// The settings for one video mode, overriding the text or graphics default.
struct MouseModeEntry {
  uint16_t mode = 0;  // BIOS mode (00h-FFh) or VESA mode (100h and up)
  MouseModeSettings settings;
};

struct MouseProfile {
  std::string name;
  bool present = true;                     // false: no driver; int 33h returns at once
  int buttons = 2;                         // buttons that exist: 2 (left, right) or 3 (and middle)
  uint16_t resetButtons = 2;               // BX that function 0000h returns
  int16_t mickeysX = 8;                    // mickeys per 8 driver units, horizontally
  int16_t mickeysY = 16;                   // and vertically
  MouseModeSettings text{8, 8, 639, 199};  // text modes
  MouseModeSettings graphics{1, 1, 639, 479};
  std::vector<MouseModeEntry> modes;  // per-mode exceptions, looked up first

  // The settings that apply while this mode is current.
  const MouseModeSettings& settingsFor(uint16_t mode, bool textMode) const;
};

// A profile that cannot be read: unknown name, unreadable file, malformed line.
class MouseProfileError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// The profile named nameOrFile: a built-in profile by name ("standard", "three-button",
// "ffff-buttons", "none"), else a profile file, relative to directory unless absolute.
MouseProfile LoadMouseProfile(std::string_view nameOrFile, const std::filesystem::path& directory);

// A profile from the text of a profile file (format in README.md), starting from "standard".
MouseProfile ParseMouseProfile(std::string_view text, const std::string& name);

// The profile a machine gets when none is chosen.
MouseProfile StandardMouseProfile();

}  // namespace pc
