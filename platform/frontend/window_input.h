// How the window's host events become the machine's input, as pure functions: keys of the host
// keyboard as PC keys, positions in the window as mouse driver coordinates.
#pragma once

#include <SDL_keycode.h>

#include <cstdint>
#include <string>
#include <string_view>

#include "platform/mouse/mouse_profile.h"

namespace pc {

// The PC key of a key press that types no text of its own: Enter, Backspace, Tab, Esc, the
// cursor and editing keys and F1-F12 (00h and the scan code), Ctrl with a letter (01h-1Ah).
// Empty for keys whose character arrives as text input, and for keys the PC lacks.
std::string PcKeyOfKeyPress(SDL_Keycode key, uint16_t modifiers);

// The PC keys of typed text (UTF-8): code page 437, '?' for a character it lacks.
std::string PcKeysOfText(std::string_view utf8);

struct Rect {
  int x = 0, y = 0, w = 0, h = 0;
  friend bool operator==(const Rect&, const Rect&) = default;
};

// Where a screen of this size is shown in a window of this size: as large as fits with its
// shape kept, centred.
Rect FitScreen(int screenWidth, int screenHeight, int windowWidth, int windowHeight);

struct DriverPoint {
  int32_t x = 0, y = 0;
  friend bool operator==(const DriverPoint&, const DriverPoint&) = default;
};

// The driver coordinates of a window position: the screen pixel under it (edges held), then
// that pixel's left-top corner in the driver's default range for the mode, which spans the
// whole screen (0 ... maxX across, 0 ... maxY down).
DriverPoint WindowToDriver(int windowX, int windowY, Rect shown, int screenWidth, int screenHeight,
                           const MouseModeSettings& settings);

// The driver's button (0 left, 1 right, 2 middle) of a host mouse button, or -1.
int DriverButton(uint8_t hostButton);

}  // namespace pc
