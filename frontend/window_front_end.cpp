#include "frontend/window_front_end.h"

#include <algorithm>
#include <cstdlib>
#include <memory>

#include "frontend/sdl_library.h"
#include "machine/keyboard/keyboard.h"
#include "machine/machine.h"
#include "machine/mouse/mouse_driver.h"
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

bool Named(const char* variable) {
  const char* value = std::getenv(variable);
  return value && *value;
}

}  // namespace

WindowFrontEnd::WindowFrontEnd(Machine& machine, std::string programName, const Clock& clock)
    : machine_(machine),
      programName_(std::move(programName)),
      presents_(clock, std::chrono::nanoseconds(std::chrono::seconds(1)) / kPresentsPerSecond),
      events_(clock, kEventInterval) {
  // SDL reads the process's own environment. Left to itself it would try its drivers in turn
  // and end at one that shows nothing: it is given the display servers that are named.
  const bool asked = Named("SDL_VIDEODRIVER");
  const bool x11 = Named("DISPLAY"), wayland = Named("WAYLAND_DISPLAY");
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
  // Created at its place: a window moved before it is first shown may be put back.
  CaptureScreen(machine_, image_);
  shownWidth_ = image_.width;
  shownHeight_ = image_.height;
  const Rect place = placeOn(0, kUsualFrame);
  window_ = sdl.CreateWindow(programName_.c_str(), place.x, place.y, place.w, place.h,
                             SDL_WINDOW_RESIZABLE);
  if (!window_) {
    const std::string error = sdl.GetError();
    sdl.QuitSubSystem(SDL_INIT_VIDEO);
    throw WindowError("cannot open a window: " + error);
  }
  sdl.StartTextInput();
  present();
}

WindowFrontEnd::~WindowFrontEnd() {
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
}

void WindowFrontEnd::takeEvents() {
  const SdlLibrary& sdl = SdlLibrary::Get();
  SDL_Event event;
  while (sdl.PollEvent(&event)) handle(event);
}

void WindowFrontEnd::handle(const SDL_Event& event) {
  switch (event.type) {
    case SDL_QUIT: throw ProgramStop("the window was closed; the program stops", 1);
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
  SDL_Event event;
  while (sdl.WaitEvent(&event)) {
    switch (event.type) {
      case SDL_QUIT:
      case SDL_KEYDOWN:
      case SDL_MOUSEBUTTONDOWN: return;
      case SDL_WINDOWEVENT: present(); break;
      default: break;
    }
  }
}

// The place of a window for the screen last captured, on that display, in that frame.
Rect WindowFrontEnd::placeOn(int display, Borders borders) const {
  SDL_Rect usable{};
  if (SdlLibrary::Get().GetDisplayUsableBounds(display, &usable) != 0) usable = {0, 0, 1024, 768};
  return PlaceWindow(static_cast<int>(image_.width), static_cast<int>(image_.height),
                     {usable.x, usable.y, usable.w, usable.h}, borders);
}

// A new screen size (a mode set) gives the window the size and the place it opens with for that
// screen, on the display it stands on, in the frame the desktop drew around it.
void WindowFrontEnd::fitWindowToMode() {
  const SdlLibrary& sdl = SdlLibrary::Get();
  if (image_.width == shownWidth_ && image_.height == shownHeight_) return;
  shownWidth_ = image_.width;
  shownHeight_ = image_.height;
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
  const std::string title = programName_ + " - " + ModeTitle(machine_);
  if (title != title_) sdl.SetWindowTitle(window_, (title_ = title).c_str());
  SDL_Surface* target = sdl.GetWindowSurface(window_);
  if (!target) return;
  const std::unique_ptr<SDL_Surface, void (*)(SDL_Surface*)> source(
      sdl.CreateRGBSurfaceWithFormatFrom(
          image_.pixels.data(), static_cast<int>(image_.width), static_cast<int>(image_.height), 32,
          static_cast<int>(image_.width * 4), SDL_PIXELFORMAT_RGB888),
      sdl.FreeSurface);
  if (!source) return;
  shown_ = FitScreen(static_cast<int>(image_.width), static_cast<int>(image_.height), target->w,
                     target->h);
  SDL_Rect destination{shown_.x, shown_.y, shown_.w, shown_.h};
  sdl.FillRect(target, nullptr, sdl.MapRGB(target->format, 0, 0, 0));
  sdl.UpperBlitScaled(source.get(), nullptr, target, &destination);
  sdl.UpdateWindowSurface(window_);
}

}  // namespace pc
