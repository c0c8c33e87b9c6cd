#include "frontend/canvas_front_end.h"

#include <emscripten.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <string>

#include "frontend/browser_keys.h"
#include "frontend/pointer_units.h"
#include "host/clock.h"
#include "host/portable.h"
#include "machine/keyboard/keyboard.h"
#include "machine/machine.h"
#include "machine/mouse/mouse_driver.h"
#include "platform/core/program_stop.h"

namespace {

// Set by the page (page_input_arrived) when it has queued keys or pointer events or asks for a
// stop; input can only arrive while the program has handed control to the browser.
bool inputArrived = true;

// The page's pointer as the driver's event source: the front end feeds the driver as events
// come, and while the page is open more can always come.
class PagePointer : public pc::MouseEventSource {
 public:
  void tick(pc::MouseDriver&) override {}
  bool exhausted() const override { return false; }
};

// What the page's pointer did (page.js, pageMouse): moved to pixel (x, y) of the screen, or by
// (x, y) host pixels when the pointer is locked; buttons pressed and released, bit 0 left, bit
// 1 right, bit 2 middle.
struct PointerEvent {
  int32_t x, y;
  int32_t relative;
  int32_t pressed, released;
};

}  // namespace

extern "C" EMSCRIPTEN_KEEPALIVE void page_input_arrived() {
  inputArrived = true;
}

// The page's side (page.js): pixels in the canvas's byte order, rows top to bottom.
EM_JS(void, page_show_screen,
      (const uint32_t* pixels, int width, int height, const char* title, int moment), {
        Module.pageShowScreen(HEAPU32.subarray(pixels >> 2, (pixels >> 2) + width * height), width,
                              height, UTF8ToString(title), moment);
      });
EM_JS(int, page_stop_asked, (), { return Module.pageStopAsked ? 1 : 0; });
// The next key pressed on the page (KeyboardEvent.key, as UTF-8) into buffer; 0 when none,
// else its length; ctrl is set when Ctrl was held.
EM_JS(int, page_next_key, (char* buffer, int capacity, int* ctrl), {
  const press = Module.pageKeys.shift();
  if (!press) return 0;
  HEAP32[ctrl >> 2] = press.ctrl ? 1 : 0;
  return stringToUTF8(press.key, buffer, capacity) || 1;
});
// The next pointer event into event (PointerEvent); 0 when none.
EM_JS(int, page_next_pointer_event, (int32_t * event), {
  const e = Module.pageMouse.shift();
  if (!e) return 0;
  HEAP32.set([ e.x, e.y, e.relative ? 1 : 0, e.pressed, e.released ], event >> 2);
  return 1;
});

namespace page {

CanvasFrontEnd::CanvasFrontEnd(pc::Machine& machine) : machine_(machine) {}

void CanvasFrontEnd::connect() {
  if (!machine_.environment().get(pc::MouseDriver::kScriptVariable))
    machine_.mouse().setEventSource(std::make_unique<PagePointer>());
}

// A wait for a key sleeps between its calls by itself, so each of them may present; a wait that
// finds a key queued ends at once and shows nothing. Work and polls are counted, and only every
// kCallsPerClockRead-th reads the clock.
void CanvasFrontEnd::update(pc::ScreenMoment moment) {
  if (inputArrived) takeInput();
  const pc::Clock& clock = pc::HostClock();
  if (moment == pc::ScreenMoment::kKeyWait) {
    if (machine_.keyboard().hasQueuedKeys()) return;
    waited_ = true;
    const pc::Clock::TimePoint now = clock.now();
    if (now >= nextFrame_) {
      present(machine_.keyboard().waitsForLine() ? kLineWait : static_cast<int>(moment));
      nextFrame_ = now + kFrame;
    }
    return;
  }
  if (waited_) {  // work after a wait is first shown once it has taken kQuickWork
    waited_ = false;
    quietCalls_ = 0;
    nextWorkPresent_ = clock.now() + kQuickWork;
    return;
  }
  if (++quietCalls_ < kCallsPerClockRead) return;
  quietCalls_ = 0;
  const pc::Clock::TimePoint start = clock.now();
  if (start < nextWorkPresent_) return;
  present(static_cast<int>(moment));
  const pc::Clock::TimePoint end = clock.now();
  nextFrame_ = start + kFrame;
  nextWorkPresent_ = std::max(nextFrame_, end + (end - start) * kWorkPerPresent);
  pc::portable::Sleep(std::chrono::milliseconds(0));
}

void CanvasFrontEnd::takeInput() {
  inputArrived = false;
  if (page_stop_asked()) throw pc::ProgramStop("stopped on the page", 1);
  takeKeys();
  takeMouse();
}

void CanvasFrontEnd::takeKeys() {
  char key[32];
  int ctrl = 0;
  while (page_next_key(key, sizeof key, &ctrl) > 0)
    machine_.keyboard().queueKeys(pc::PcKeyOfBrowserKey(key, ctrl != 0));
}

void CanvasFrontEnd::takeMouse() {
  PointerEvent event{};
  pc::MouseDriver& mouse = machine_.mouse();
  while (page_next_pointer_event(&event.x)) {
    if (event.relative) {
      mouse.move(event.x, event.y);
    } else {  // a pixel of the screen last shown
      const pc::DriverPosition p =
          pc::DriverPositionOfPixel(machine_, event.x, event.y, static_cast<int32_t>(image_.width),
                                    static_cast<int32_t>(image_.height));
      mouse.moveTo(p.x, p.y);
    }
    for (int button = 0; button < 3; ++button) {
      if (event.pressed & (1 << button)) mouse.press(button);
      if (event.released & (1 << button)) mouse.release(button);
    }
  }
}

// A screen the page already shows, with the same wait, is not sent again.
void CanvasFrontEnd::present(int moment) {
  pc::CaptureScreen(machine_, image_);
  bool changed = moment != shownMoment_ || image_.width != shownWidth_ ||
                 canvasPixels_.size() != image_.pixels.size();
  canvasPixels_.resize(image_.pixels.size());
  for (std::size_t i = 0; i < image_.pixels.size(); ++i) {
    const uint32_t p = image_.pixels[i];  // 0x00RRGGBB; the canvas's bytes are R, G, B, A
    const uint32_t c = 0xFF000000u | (p & 0x00FF00u) | ((p >> 16) & 0xFFu) | ((p & 0xFFu) << 16);
    changed |= c != canvasPixels_[i];
    canvasPixels_[i] = c;
  }
  if (!changed) return;
  shownMoment_ = moment;
  shownWidth_ = image_.width;
  page_show_screen(canvasPixels_.data(), static_cast<int>(image_.width),
                   static_cast<int>(image_.height), pc::ModeTitle(machine_).c_str(), moment);
}

}  // namespace page
