#include "frontend/window_front_end.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <memory>

#include "frontend/sdl_library.h"
#include "frontend/x11_desktop.h"
#include "machine/keyboard/keyboard.h"
#include "machine/machine.h"
#include "machine/mouse/mouse_driver.h"
#include "machine/video/screenshot.h"
#include "machine/video/video_adapter.h"
#include "platform/core/program_stop.h"

namespace pc {

namespace {

// The host mouse as the driver's event source: the window feeds the driver as events come, and
// while the window is open more input can always come.
class HostMouse : public MouseEventSource {
 public:
  void tick(MouseDriver&) override {}
  bool exhausted() const override { return false; }
};

// Before the window exists the desktop's frame around it is not known: room is kept for a
// usual title bar and edges.
constexpr Borders kUsualFrame{32, 4, 4, 4};

// True when this host process's own environment (which SDL reads) sets the variable.
bool NamedInProcessEnvironment(const char* variable) {
  const char* value = std::getenv(variable);
  return value && *value;
}

constexpr const char* kClosed = "the window was closed; the program stops";

// A setting of the machine's environment, or a WindowSettingError naming what it may be.
template <typename Parse>
auto Setting(Machine& machine, const char* variable, Parse parse, const char* values) {
  const std::string text = machine.environment().get(variable).value_or("");
  const auto value = parse(text);
  if (!value)
    throw WindowSettingError(std::string(variable) + " must be " + values + ", not \"" + text +
                             "\"");
  return *value;
}

std::optional<bool> ParseSwitch(std::string_view text) {
  if (text.empty() || text == "0") return false;
  if (text == "1") return true;
  return std::nullopt;
}

}  // namespace

WindowFrontEnd::WindowFrontEnd(Machine& machine, std::string programName, const Clock& clock)
    : machine_(machine),
      programName_(std::move(programName)),
      presents_(clock, std::chrono::nanoseconds(std::chrono::seconds(1)) / kPresentsPerSecond),
      events_(clock, kEventInterval) {
  scale_.times = Setting(machine_, kScaleVariable, ParseScale, "fit or a whole number 1 to 16");
  scale_.aspect = Setting(machine_, kAspectVariable, ParseAspect, "square or 4:3");
  const bool fullscreen = Setting(machine_, kFullscreenVariable, ParseSwitch, "0 or 1");
  // SDL reads the process's own environment. Left to itself it would try its drivers in turn
  // and end at one that shows nothing: it is given the display servers that are named.
  const bool asked = NamedInProcessEnvironment("SDL_VIDEODRIVER");
  const bool x11 = NamedInProcessEnvironment("DISPLAY"),
             wayland = NamedInProcessEnvironment("WAYLAND_DISPLAY");
  if (!asked && !x11 && !wayland)
    throw WindowError(
        "cannot open a window: no display (DISPLAY and WAYLAND_DISPLAY are unset); "
        "SDL_VIDEODRIVER=offscreen or dummy opens an invisible one");
  const SdlLibrary& sdl = SdlLibrary::Get();
  if (!asked)
    sdl.SetHint(SDL_HINT_VIDEODRIVER, x11 && wayland ? "x11,wayland" : x11 ? "x11" : "wayland");
  // Ctrl+C in the terminal keeps ending the process instead of becoming a window event.
  sdl.SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
  if (sdl.InitSubSystem(SDL_INIT_VIDEO) != 0)
    throw WindowError(std::string("cannot open a window: ") + sdl.GetError());
  // On X, an error about the window (destroyed from outside) is the window closed, and a bare
  // X server, with no window manager, draws no frame to leave room for.
  x11_ = std::strcmp(sdl.GetCurrentVideoDriver(), "x11") == 0;
  if (x11_) CatchX11WindowErrors();
  bareX11_ = x11_ && X11WindowManagerRuns() == false;
  frame_ = bareX11_ ? Borders{} : kUsualFrame;
  // Created at its place: a window moved before it is first shown may be put back.
  CaptureScreen(machine_, image_);
  shownWidth_ = image_.width;
  shownHeight_ = image_.height;
  const Rect place = placeOn(0, frame_);
  window_ =
      sdl.CreateWindow(programName_.c_str(), place.x, place.y, place.w, place.h,
                       SDL_WINDOW_RESIZABLE |
                           (fullscreen && !bareX11_ ? Uint32{SDL_WINDOW_FULLSCREEN_DESKTOP} : 0u));
  if (!window_) {
    const std::string error = sdl.GetError();
    sdl.QuitSubSystem(SDL_INIT_VIDEO);
    throw WindowError("cannot open a window: " + error);
  }
  sdl.StartTextInput();
  if (fullscreen && bareX11_) toggleFullscreen();
  present();
}

WindowFrontEnd::~WindowFrontEnd() {
  // A window destroyed from outside is left alone: destroying it again, once SDL has put X's
  // own error handler back, would end the process on the error.
  if (X11WindowLost()) return;
  const SdlLibrary& sdl = SdlLibrary::Get();
  sdl.DestroyWindow(window_);
  sdl.QuitSubSystem(SDL_INIT_VIDEO);
}

void WindowFrontEnd::connect() {
  if (!machine_.environment().get(MouseDriver::kScriptVariable))
    machine_.mouse().setEventSource(std::make_unique<HostMouse>());
}

void WindowFrontEnd::update(ScreenMoment) {
  if (events_.due()) takeEvents();
  if (presents_.due()) present();
  stopWhenLost();
}

void WindowFrontEnd::stopWhenLost() const {
  if (X11WindowLost()) throw ProgramStop(kClosed, 1);
}

void WindowFrontEnd::takeEvents() {
  const SdlLibrary& sdl = SdlLibrary::Get();
  SDL_Event event;
  while (sdl.PollEvent(&event)) handle(event);
}

bool WindowFrontEnd::hostKey(const SDL_Event& event) {
  if (event.type != SDL_KEYDOWN) return false;
  switch (HostKeyOf(event.key.keysym.sym, event.key.keysym.mod)) {
    case HostKey::kNone: return false;
    case HostKey::kFullscreen:
      if (!event.key.repeat) toggleFullscreen();
      break;
    case HostKey::kScreenshot:
      if (!event.key.repeat) saveScreenshot();
      break;
    case HostKey::kClose: throw ProgramStop(kClosed, 1);
    case HostKey::kIgnored: break;
  }
  return true;
}

bool WindowFrontEnd::fullscreen() const {
  return fullscreenByHand_ || (SdlLibrary::Get().GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN);
}

// Fullscreen and back. On a bare X server the window covers the display by hand, and comes back
// at the place it would open with.
void WindowFrontEnd::toggleFullscreen() {
  const SdlLibrary& sdl = SdlLibrary::Get();
  const bool on = fullscreen();
  if (!bareX11_) {
    sdl.SetWindowFullscreen(window_, on ? 0u : Uint32{SDL_WINDOW_FULLSCREEN_DESKTOP});
  } else {
    fullscreenByHand_ = !on;
    const int display = std::max(sdl.GetWindowDisplayIndex(window_), 0);
    SDL_Rect whole{};
    Rect place = placeOn(display, frame_);
    if (fullscreenByHand_ && sdl.GetDisplayUsableBounds(display, &whole) == 0)
      place = {whole.x, whole.y, whole.w, whole.h};
    sdl.SetWindowSize(window_, place.w, place.h);
    sdl.SetWindowPosition(window_, place.x, place.y);
  }
  present();
}

// The screen as the program drew it, at its own size, in the first free NAME-N.png of the
// current directory.
void WindowFrontEnd::saveScreenshot() {
  std::filesystem::path name;
  for (int n = 1; name.empty() || std::filesystem::exists(machine_.currentDirectory() / name); ++n)
    name = programName_ + "-" + std::to_string(n) + ".png";
  try {
    SaveScreenshot(machine_, name);
    machine_.terminal().writeErr(programName_ + ": screenshot saved as " + name.string() + "\n");
  } catch (const std::exception& e) {
    machine_.terminal().writeErr(programName_ + ": no screenshot: " + e.what() + "\n");
  }
}

void WindowFrontEnd::handle(const SDL_Event& event) {
  if (hostKey(event)) return;
  switch (event.type) {
    case SDL_QUIT: throw ProgramStop(kClosed, 1);
    case SDL_KEYDOWN: {
      const std::string key = PcKeyOfKeyPress(event.key.keysym.sym, event.key.keysym.mod);
      if (!key.empty()) machine_.keyboard().queueKeys(key);
      break;
    }
    case SDL_TEXTINPUT: machine_.keyboard().queueKeys(PcKeysOfText(event.text.text)); break;
    case SDL_MOUSEMOTION:
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: {
      const int x = event.type == SDL_MOUSEMOTION ? event.motion.x : event.button.x;
      const int y = event.type == SDL_MOUSEMOTION ? event.motion.y : event.button.y;
      const VideoMode& mode = machine_.video().mode();
      MouseDriver& mouse = machine_.mouse();
      const MouseModeSettings& range = mouse.profile().settingsFor(mode.number, mode.isText());
      const DriverSpan spanX =
          ScreenSpan(range.maxX, mouse.horizontal().minimum(), mouse.horizontal().maximum());
      const DriverSpan spanY =
          ScreenSpan(range.maxY, mouse.vertical().minimum(), mouse.vertical().maximum());
      const DriverPoint p = WindowToDriver(x, y, shown_, static_cast<int>(image_.width),
                                           static_cast<int>(image_.height), spanX, spanY);
      mouse.moveTo(p.x, p.y);
      if (event.type == SDL_MOUSEBUTTONDOWN) mouse.press(DriverButton(event.button.button));
      if (event.type == SDL_MOUSEBUTTONUP) mouse.release(DriverButton(event.button.button));
      break;
    }
    case SDL_WINDOWEVENT:
      if (event.window.event == SDL_WINDOWEVENT_EXPOSED ||
          event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED)
        present();
      break;
    default: break;
  }
}

void WindowFrontEnd::programEnded() {
  const SdlLibrary& sdl = SdlLibrary::Get();
  machine_.terminal().writeErr(programName_ +
                               ": the end; close the window or press a key in it to leave\n");
  present();
  // Waits in short steps, so that a window destroyed from outside ends the wait too.
  constexpr int kWaitMs = 100;
  SDL_Event event;
  while (!X11WindowLost()) {
    if (!sdl.WaitEventTimeout(&event, kWaitMs) || hostKey(event)) continue;
    switch (event.type) {
      case SDL_QUIT:
      case SDL_TEXTINPUT:
      case SDL_MOUSEBUTTONDOWN: return;
      case SDL_KEYDOWN:
        if (!PcKeyOfKeyPress(event.key.keysym.sym, event.key.keysym.mod).empty()) return;
        break;
      case SDL_WINDOWEVENT: present(); break;
      default: break;
    }
  }
}

// The screen last captured, once, in the chosen shape.
Size WindowFrontEnd::shownSize() const {
  return ShownSize(static_cast<int>(image_.width), static_cast<int>(image_.height), scale_.aspect);
}

// The place of a window for the screen last captured, on that display, in that frame.
Rect WindowFrontEnd::placeOn(int display, Borders borders) const {
  SDL_Rect usable{};
  if (SdlLibrary::Get().GetDisplayUsableBounds(display, &usable) != 0) usable = {0, 0, 1024, 768};
  return PlaceWindow(shownSize(), scale_.times, {usable.x, usable.y, usable.w, usable.h}, borders);
}

// A new screen size (a mode set) gives the window the size and the place it opens with for that
// screen, on the display it stands on, in the frame the desktop drew around it; a fullscreen
// window stays as it is.
void WindowFrontEnd::fitWindowToMode() {
  const SdlLibrary& sdl = SdlLibrary::Get();
  if (image_.width == shownWidth_ && image_.height == shownHeight_) return;
  shownWidth_ = image_.width;
  shownHeight_ = image_.height;
  if (fullscreen()) return;
  Borders frame;
  if (sdl.GetWindowBordersSize(window_, &frame.top, &frame.left, &frame.bottom, &frame.right) != 0)
    frame = {};
  const Rect place = placeOn(std::max(sdl.GetWindowDisplayIndex(window_), 0), frame);
  sdl.SetWindowSize(window_, place.w, place.h);
  sdl.SetWindowPosition(window_, place.x, place.y);
}

void WindowFrontEnd::present() {
  const SdlLibrary& sdl = SdlLibrary::Get();
  CaptureScreen(machine_, image_);
  fitWindowToMode();
  const std::string title = programName_ + " \u2014 " + ModeTitle(machine_);
  if (title != title_) sdl.SetWindowTitle(window_, (title_ = title).c_str());
  SDL_Surface* target = sdl.GetWindowSurface(window_);
  if (!target) return;
  shown_ = PlaceInView(shownSize(), scale_.times, target->w, target->h);
  // Resampled only when the screen or its size in the window changed.
  if (image_.pixels != scaledFrom_ || scaledSize_ != Size{shown_.w, shown_.h}) {
    scaledFrom_ = image_.pixels;
    scaledSize_ = {shown_.w, shown_.h};
    scaled_ = ResampleScreen(image_.pixels.data(), static_cast<int>(image_.width),
                             static_cast<int>(image_.height), shown_.w, shown_.h);
  }
  sdl.FillRect(target, nullptr, sdl.MapRGB(target->format, 0, 0, 0));
  if (!scaled_.empty()) {
    const std::unique_ptr<SDL_Surface, void (*)(SDL_Surface*)> source(
        sdl.CreateRGBSurfaceWithFormatFrom(scaled_.data(), shown_.w, shown_.h, 32, shown_.w * 4,
                                           SDL_PIXELFORMAT_RGB888),
        sdl.FreeSurface);
    SDL_Rect destination{shown_.x, shown_.y, shown_.w, shown_.h};
    if (source) sdl.UpperBlit(source.get(), nullptr, target, &destination);
  }
  sdl.UpdateWindowSurface(window_);
}

}  // namespace pc
