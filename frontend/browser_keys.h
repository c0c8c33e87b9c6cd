// How a browser's key presses become PC keys, for the page: the same keys as the window front end
// gives (Enter, Backspace, Tab, Esc, the cursor and editing keys, F1-F12, Ctrl with a letter),
// named as the browser names them (KeyboardEvent.key).
#pragma once

#include <string>
#include <string_view>

namespace pc {

// The PC key of a browser key press: a named key as above, Ctrl with a letter (01h-1Ah), or a
// typed character (one character of UTF-8) in code page 437, '?' for one it lacks. Empty for
// keys the PC lacks or that type nothing (Shift, Alt, ...).
std::string PcKeyOfBrowserKey(std::string_view key, bool ctrl);

}  // namespace pc
