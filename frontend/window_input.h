// How the window's host events become the machine's input, and where the window and the screen
// in it go, as pure functions: keys of the host keyboard as PC keys, the window's place on the
// desktop, positions in the window as mouse driver coordinates.
#pragma once

#include <SDL_keycode.h>

#include <cstdint>
#include <string>
#include <string_view>

#include "frontend/screen_scaling.h"

namespace pc {

// What a key press does for the window itself, before the program sees any key: Alt+Enter and
// F11 toggle fullscreen, Ctrl+F5 saves a screenshot, Alt+F4 closes the window (as a desktop
// would), PrintScreen does nothing. kNone for the program's keys.
enum class HostKey : uint8_t { kNone, kFullscreen, kScreenshot, kClose, kIgnored };
HostKey HostKeyOf(SDL_Keycode key, uint16_t modifiers);

// The PC key of a key press that types no text of its own: Enter, Backspace, Tab, Esc, the
// cursor and editing keys and F1-F12 (00h and the scan code), Ctrl with a letter (01h-1Ah).
// Empty for keys whose character arrives as text input, and for keys the PC lacks.
std::string PcKeyOfKeyPress(SDL_Keycode key, uint16_t modifiers);

// The PC keys of typed text (UTF-8): code page 437, '?' for a character it lacks.
std::string PcKeysOfText(std::string_view utf8);

// The frame that the desktop draws around a window, in pixels.
struct Borders {
  int top = 0, left = 0, bottom = 0, right = 0;
};

// Where a window for a screen shown at this size goes (its inside, in desktop coordinates):
// times the shown size (0: the largest whole multiple) when that fits the usable area with the
// borders around it, else the largest whole multiple that does, or the screen shrunk with its
// shape kept when even one time does not fit; centred there.
Rect PlaceWindow(Size shown, int times, Rect usable, Borders borders);

struct DriverPoint {
  int32_t x = 0, y = 0;
  friend bool operator==(const DriverPoint&, const DriverPoint&) = default;
};

// The driver units that the screen spans along one axis, first to last.
struct DriverSpan {
  int32_t first = 0, last = 0;
};

// The span of one axis: the driver's default range for the mode (0 ... modeMax), widened to
// take in the limits the program set, so that every position inside them can be reached.
// Narrower limits leave the span as it is: the driver holds the pointer inside them.
DriverSpan ScreenSpan(int32_t modeMax, int32_t limitMin, int32_t limitMax);

// The driver coordinates of a window position: the screen pixel under it (edges held), then
// that pixel's left-top corner in the span of each axis, which the screen covers evenly.
DriverPoint WindowToDriver(int windowX, int windowY, Rect shown, int screenWidth, int screenHeight,
                           DriverSpan spanX, DriverSpan spanY);

// The driver's button (0 left, 1 right, 2 middle) of a host mouse button, or -1.
int DriverButton(uint8_t hostButton);

}  // namespace pc
