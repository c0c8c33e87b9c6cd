// The window front end: a host window (SDL2) that shows the visible page scaled as VORPEX_SCALE
// and VORPEX_ASPECT ask (area-filtered when shrunk, sharp when magnified by a fraction), with the
// program and the mode in its title; the host keyboard types into the machine's keyboard and
// the host mouse feeds the mouse driver. Alt+Enter (or F11) toggles fullscreen, Ctrl+F5 saves a
// screenshot; neither reaches the program. Closing the window stops the program.
#pragma once

#include <chrono>
#include <stdexcept>
#include <string>
#include <vector>

#include "frontend/rate_limiter.h"
#include "frontend/screen_image.h"
#include "frontend/window_input.h"
#include "host/clock.h"
#include "machine/front_end.h"

struct SDL_Window;
union SDL_Event;

namespace pc {

class Machine;

// The window could not be opened (no display, SDL's video failed).
class WindowError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// A window setting (VORPEX_SCALE, ...) has no known value.
class WindowSettingError : public WindowError {
 public:
  using WindowError::WindowError;
};

class WindowFrontEnd : public FrontEnd {
 public:
  // At most this many presents a second, and host events taken at most every millisecond.
  static constexpr int kPresentsPerSecond = 60;
  static constexpr std::chrono::milliseconds kEventInterval{1};
  // The settings: how large and in what shape the screen shows, and a fullscreen start ("1").
  static constexpr const char* kScaleVariable = "VORPEX_SCALE";
  static constexpr const char* kAspectVariable = "VORPEX_ASPECT";
  static constexpr const char* kFullscreenVariable = "VORPEX_FULLSCREEN";

  // Opens the window, titled with the program's name and the mode. Throws WindowError, or
  // WindowSettingError.
  WindowFrontEnd(Machine& machine, std::string programName, const Clock& clock = HostClock());
  ~WindowFrontEnd() override;
  WindowFrontEnd(const WindowFrontEnd&) = delete;
  WindowFrontEnd& operator=(const WindowFrontEnd&) = delete;

  // The host mouse becomes the driver's event source, unless a mouse script was chosen.
  void connect() override;
  // Takes host events (rate-limited), then presents the screen (rate-limited).
  void update(ScreenMoment moment) override;
  bool suppliesKeys() const override { return true; }
  // Looks by its clock: the program's calls need not all be made.
  bool looksByCallCount() const override { return false; }
  // Keeps showing the screen until the user closes the window or presses a key or a mouse
  // button in it (a line on stderr says so).
  void programEnded() override;

  SDL_Window* window() const { return window_; }
  // Presents the screen now.
  void present();

 private:
  void takeEvents();
  void handle(const SDL_Event& event);
  // Does what a key of the window's own asks; false for the program's keys.
  bool hostKey(const SDL_Event& event);
  void toggleFullscreen();
  bool fullscreen() const;
  void saveScreenshot();
  void stopWhenLost() const;
  void fitWindowToMode();
  Size shownSize() const;
  Rect placeOn(int display, Borders borders) const;

  Machine& machine_;
  std::string programName_;
  std::string title_;
  SDL_Window* window_ = nullptr;
  RateLimiter presents_;
  RateLimiter events_;
  ScreenImage image_;
  ScreenScale scale_;
  Borders frame_;  // room left for the desktop's frame before the window exists
  bool x11_ = false;
  // A bare X server (no window manager) shows no change for the desktop-fullscreen flag: there
  // the window is sized to the display by hand.
  bool bareX11_ = false;
  bool fullscreenByHand_ = false;
  Rect shown_;
  std::vector<uint32_t> scaledFrom_;  // the pixels that scaled_ was made from, at shown_'s size
  std::vector<uint32_t> scaled_;
  Size scaledSize_;
  uint32_t shownWidth_ = 0;  // the screen size the window was last fitted to
  uint32_t shownHeight_ = 0;
};

}  // namespace pc
