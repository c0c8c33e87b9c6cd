// What the window needs of the X display beyond SDL: whether a window manager runs there (a bare
// X server draws no frame, so none need be left room for), and X errors about the window, which
// would otherwise end the process, taken as the window being gone. libX11 is the one SDL loaded;
// without it (Wayland, a build without X) these answer nothing.
#pragma once

#include <optional>

namespace pc {

// Whether a window manager runs on the display DISPLAY names (one that takes the root window's
// substructure redirection); nullopt when libX11 or the display cannot be reached.
std::optional<bool> X11WindowManagerRuns();

// From now on an X error about a window or drawable (the window destroyed from outside) is
// noted instead of ending the process; other X errors are ignored.
void CatchX11WindowErrors();

// True once such an error was noted.
bool X11WindowLost();

}  // namespace pc
