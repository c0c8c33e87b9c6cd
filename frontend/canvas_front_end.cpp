#include "frontend/canvas_front_end.h"

#include <emscripten.h>

#include <chrono>
#include <string>

#include "frontend/browser_keys.h"
#include "host/portable.h"
#include "machine/keyboard/keyboard.h"
#include "machine/machine.h"
#include "platform/core/program_stop.h"

// The page's side (page.js): pixels are 0x00RRGGBB, rows top to bottom.
EM_JS(void, page_show_screen, (const uint32_t* pixels, int width, int height, const char* title), {
  Module.pageShowScreen(HEAPU32.subarray(pixels >> 2, (pixels >> 2) + width * height), width,
                        height, UTF8ToString(title));
});
EM_JS(void, page_show_wait, (int moment), { Module.pageShowWait(moment); });
EM_JS(int, page_stop_asked, (), { return Module.pageStopAsked ? 1 : 0; });
// The next key pressed on the page (KeyboardEvent.key, as UTF-8) into buffer; 0 when none,
// else its length; ctrl is set when Ctrl was held.
EM_JS(int, page_next_key, (char* buffer, int capacity, int* ctrl), {
  const press = Module.pageKeys.shift();
  if (!press) return 0;
  HEAP32[ctrl >> 2] = press.ctrl ? 1 : 0;
  return stringToUTF8(press.key, buffer, capacity);
});

namespace page {

CanvasFrontEnd::CanvasFrontEnd(pc::Machine& machine)
    : machine_(machine),
      presents_(pc::HostClock(),
                std::chrono::nanoseconds(std::chrono::seconds(1)) / kPresentsPerSecond) {}

void CanvasFrontEnd::update(pc::ScreenMoment moment) {
  if (page_stop_asked()) throw pc::ProgramStop("stopped on the page", 1);
  takeKeys();
  if (static_cast<int>(moment) != shownMoment_) {
    shownMoment_ = static_cast<int>(moment);
    page_show_wait(shownMoment_);
  }
  if (presents_.due()) {
    present();
    pc::portable::Sleep(std::chrono::milliseconds(0));
  }
}

void CanvasFrontEnd::takeKeys() {
  char key[32];
  int ctrl = 0;
  while (page_next_key(key, sizeof key, &ctrl) > 0)
    machine_.keyboard().queueKeys(pc::PcKeyOfBrowserKey(key, ctrl != 0));
}

void CanvasFrontEnd::present() {
  pc::CaptureScreen(machine_, image_);
  page_show_screen(image_.pixels.data(), static_cast<int>(image_.width),
                   static_cast<int>(image_.height), pc::ModeTitle(machine_).c_str());
}

}  // namespace page
