// How the window's host events become the machine's input, and where the window and the screen
// in it go, as pure functions: keys of the host keyboard as PC keys, the window's place on the
// desktop, positions in the window as mouse driver coordinates.
#pragma once

#include <SDL_keycode.h>

#include <cstdint>
#include <string>
#include <string_view>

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

// The frame that the desktop draws around a window, in pixels.
struct Borders {
  int top = 0, left = 0, bottom = 0, right = 0;
};

// Where a window for a screen of this size goes (its inside, in desktop coordinates): the
// largest whole multiple of the screen that fits the usable area with the borders around it,
// or the screen shrunk with its shape kept when even one time does not fit; centred there.
Rect PlaceWindow(int screenWidth, int screenHeight, Rect usable, Borders borders);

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
