// The window under SDL's dummy video driver: what it shows, what it takes in, how it stops.
#include "frontend/window_front_end.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <tuple>

#include "app/keldovar.h"
#include "machine/keyboard/keyboard.h"
#include "machine/mouse/mouse_driver.h"
#include "machine/video/video_adapter.h"
#include "platform/core/program_stop.h"
#include "tests/frontend/fake_clock.h"
#include "tests/frontend/rgb_picture.h"
#include "tests/support/scratch_directory.h"
#include "tests/support/test_terminal.h"

namespace {

using namespace std::chrono_literals;
using testing_support::FakeClock;
using testing_support::TestMachine;

// Integer division rounds down: 1,000,000,000 / 60 gives 16,666,666 ns.
constexpr std::chrono::nanoseconds kFrame = std::chrono::nanoseconds(1s) / 60;

// The window is a local of the test and dies before t does, so a test that attaches it passes
// nullptr to attachFrontEnd at its end; otherwise the machine would keep a pointer to a destroyed
// window. The mode and the environment are set before the window is built where its opening size
// or settings depend on them.
class WindowFrontEndTest : public ::testing::Test {
 protected:
  // SDL reads the variable when its video starts, so it has to be set before the first window is
  // made. The last argument replaces a value already in the environment.
  static void SetUpTestSuite() { setenv("SDL_VIDEODRIVER", "dummy", 1); }

  // The colour the window shows at (x, y), as 0xRRGGBB.
  uint32_t shown(pc::WindowFrontEnd& window, int x, int y) {
    // Fetched anew on each call, because SDL invalidates a window's surface when the window is
    // resized.
    SDL_Surface* surface = SDL_GetWindowSurface(window.window());
    // The pitch is the length of a row in bytes and may include padding, so it can't be replaced
    // by width times pixel size.
    const auto* row = static_cast<const uint8_t*>(surface->pixels) + y * surface->pitch;
    uint32_t pixel = 0;
    // Copies just the bytes of one pixel into a zeroed word, which needs no alignment and leaves
    // no stray bits when a pixel is narrower than 32 bits.
    std::memcpy(&pixel, row + x * surface->format->BytesPerPixel, surface->format->BytesPerPixel);
    uint8_t r, g, b;
    SDL_GetRGB(pixel, surface->format, &r, &g, &b);
    return static_cast<uint32_t>(r) << 16 | g << 8 | b;
  }

  // SDL copies the event into its queue, so passing a local is fine. It returns 1 when the event
  // was queued, 0 when it was filtered out and a negative number on an error. A failed assertion
  // leaves this function, not the test that called it.
  static void push(SDL_Event event) { ASSERT_EQ(SDL_PushEvent(&event), 1) << SDL_GetError(); }

  TestMachine t;
  FakeClock clock;
};

// A DAC colour on the host's scale: v * 255 / 63, rounded.
uint32_t Expected(pc::DacColour c) {
  // For example 10 becomes 40 (40.48), 40 becomes 162 (161.9) and 63 becomes 255.
  const auto scale = [](uint8_t v) { return static_cast<uint32_t>(std::lround(v * 255.0 / 63.0)); };
  return scale(c.red) << 16 | scale(c.green) << 8 | scale(c.blue);
}

TEST_F(WindowFrontEndTest, PresentsTheScreenScaledByAWholeFactorWithTheModeInTheTitle) {
  pc::VideoAdapter& video = t.machine.video();
  video.setMode(0x13, true);
  // A pattern of 4 colours of our own over the whole screen.
  const pc::DacColour colours[4] = {{0, 0, 0}, {63, 0, 0}, {10, 40, 63}, {63, 63, 31}};
  for (uint8_t c = 0; c < 4; ++c) video.setDacRegister(static_cast<uint8_t>(100 + c), colours[c]);
  // The product term keeps the pattern from repeating evenly, so a shifted or wrongly scaled
  // picture gives mismatches. Pixel (7, 3) has colour (1 + 1 + 21) % 4 = 3.
  const auto colourAt = [](int x, int y) { return (x / 7 + y / 3 + x * y) % 4; };
  for (uint16_t y = 0; y < 200; ++y)
    for (uint16_t x = 0; x < 320; ++x)
      video.writePixel(0, x, y, static_cast<uint8_t>(100 + colourAt(x, y)));

  pc::WindowFrontEnd window(t.machine, "test", clock);
  window.present();
  int w = 0, h = 0;
  SDL_GetWindowSize(window.window(), &w, &h);
  // 320 x 200 opens at three times its size: with room for a frame it fits the dummy's
  // 1024 x 768, and it is centred there.
  ASSERT_EQ(w, 960);
  ASSERT_EQ(h, 600);
  int x = 0, y = 0;
  SDL_GetWindowPosition(window.window(), &x, &y);
  // The frame leaves 1016 x 732 starting at (4, 32), where three times 320 x 200 fits and four
  // times, 1280 across, does not. The window lands at x = 4 + 28 = 32 and y = 32 + 66 = 98.
  EXPECT_EQ(x, 4 + (1016 - 960) / 2);
  EXPECT_EQ(y, 32 + (732 - 600) / 2);
  EXPECT_STREQ(SDL_GetWindowTitle(window.window()), "test \u2014 320 \u00D7 200, 256 colours");
  // Mismatches are counted and just the first is described, since an expectation per pixel could
  // print up to 576,000 failures.
  int mismatches = 0;
  std::string first;
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      // Dividing by 3 maps a block of 3 x 3 window pixels to the one screen pixel it shows: window
      // (5, 4) is screen (1, 1).
      const uint32_t expected = Expected(colours[colourAt(x / 3, y / 3)]);
      const uint32_t actual = shown(window, x, y);
      // The counter goes up for a mismatch alone, and its old value of 0 picks out the first one.
      if (actual != expected && mismatches++ == 0)
        first = testing::PrintToString(std::tuple{x, y, actual, expected});
    }
  EXPECT_EQ(mismatches, 0) << "first (x, y, shown, expected): " << first;
}

TEST_F(WindowFrontEndTest, PresentsAtMostSixtyTimesASecondByItsClock) {
  pc::VideoAdapter& video = t.machine.video();
  video.setMode(0x13, true);
  pc::WindowFrontEnd window(t.machine, "test", clock);
  window.update(pc::ScreenMoment::kKeyPoll);  // the first present is due at once
  video.writePixel(0, 0, 0, 15);
  // One nanosecond short of a frame: neither the key poll nor the mode-set moment may present, so
  // the new pixel stays unseen.
  clock.advance(kFrame - 1ns);
  window.update(pc::ScreenMoment::kKeyPoll);
  window.update(pc::ScreenMoment::kModeSet);
  EXPECT_EQ(shown(window, 0, 0), 0u);
  // This completes the frame since the first present, so the next moment shows the pixel although
  // it is of another kind.
  clock.advance(1ns);
  window.update(pc::ScreenMoment::kMousePoll);
  EXPECT_EQ(shown(window, 0, 0), 0xFFFFFFu);
}

TEST_F(WindowFrontEndTest, AModeChangeResizesAndRecentresTheWindow) {
  pc::VideoAdapter& video = t.machine.video();
  video.setMode(0x13, true);
  pc::WindowFrontEnd window(t.machine, "test", clock);
  // Away from the centre, so that a window which kept its old position would fail the check below.
  SDL_SetWindowPosition(window.window(), 0, 0);  // the user moved it
  video.setMode(0x12, true);
  window.present();
  int w = 0, h = 0, x = 0, y = 0;
  SDL_GetWindowSize(window.window(), &w, &h);
  SDL_GetWindowPosition(window.window(), &x, &y);
  // Twice 640 x 480 is too large for the display, so the size is the screen's own. The position is
  // (1024 - 640) / 2 = 192 and (768 - 480) / 2 = 144.
  EXPECT_EQ(std::tuple(w, h, x, y), std::tuple(640, 480, 192, 144));
}

TEST_F(WindowFrontEndTest, ALongDrawingShowsWhileItGoesOn) {
  t.machine.video().setMode(0x13, true);
  pc::WindowFrontEnd window(t.machine, "test", clock);
  t.machine.attachFrontEnd(&window);
  // Makes a present due before the loop. The clock then stands still, so what shows must come from
  // the machine's own look at the window after so many interrupts.
  clock.advance(kFrame);
  // Pixels through the video BIOS (0Ch), with no key or mouse moment among them.
  for (uint32_t i = 0; i < pc::Machine::kInterruptsPerLook; ++i) {
    pc::RegisterSet r;
    // AH = 0Ch writes a pixel and AL = 0Fh is its colour, 15, which shows as white. CX takes the
    // column and DX the row.
    r.AX = 0x0C0F;
    r.CX = static_cast<uint16_t>(i % 320);
    r.DX = static_cast<uint16_t>(i / 320);
    t.machine.interrupt(0x10, r);
  }
  EXPECT_EQ(shown(window, 0, 0), 0xFFFFFFu);
  // Column 255 is the 256th pixel written, so the picture must have been presented late in the
  // loop and not just at its start. The factor 3 turns the screen column into a window column.
  EXPECT_EQ(shown(window, 255 * 3, 0), 0xFFFFFFu);
  t.machine.attachFrontEnd(nullptr);
}

TEST_F(WindowFrontEndTest, KeysTypedInTheWindowReachTheKeyboard) {
  pc::WindowFrontEnd window(t.machine, "test", clock);
  t.machine.attachFrontEnd(&window);
  SDL_Event press{};
  press.type = SDL_KEYDOWN;
  press.key.keysym.sym = SDLK_F1;
  // Both events are queued before the first wait, so the second key must survive until the second
  // call asks for it.
  push(press);
  SDL_Event text{};
  text.type = SDL_TEXTINPUT;
  std::strcpy(text.text.text, "\xC3\xA9");  // é
  push(text);
  // The braces make a string of two characters, a zero and the scan code 59. A plain literal would
  // end at the zero.
  EXPECT_EQ(t.machine.keyboard().waitKey(), (std::string{'\0', 59}));
  EXPECT_EQ(t.machine.keyboard().waitKey(), "\x82");
  t.machine.attachFrontEnd(nullptr);
}

TEST_F(WindowFrontEndTest, FullscreenAndScreenshotKeysStayWithTheWindow) {
  const std::filesystem::path dir = testing_support::FreshScratchDirectoryForCurrentTest();
  testing_support::TestTerminal terminal;
  pc::HostServices host = TestMachine::Host(terminal, {});
  // Screenshots go to the host's current directory, so this test builds a machine of its own with
  // a scratch directory there, and names and files can't clash with another run.
  host.currentDirectory = dir;
  pc::Machine machine(host);
  machine.video().setMode(0x13, true);
  machine.video().writePixel(0, 5, 7, 15);
  pc::WindowFrontEnd window(machine, "keldovar", clock);
  machine.attachFrontEnd(&window);
  const auto press = [](SDL_Keycode key, uint16_t modifiers) {
    SDL_Event event{};
    event.type = SDL_KEYDOWN;
    event.key.keysym.sym = key;
    event.key.keysym.mod = modifiers;
    push(event);
  };
  press(SDLK_RETURN, KMOD_LALT);
  press(SDLK_F5, KMOD_LCTRL);
  press(SDLK_F5, KMOD_LCTRL);
  press(SDLK_F1, 0);
  // The wait works through the queue in order: Alt+Enter and two Ctrl+F5 are taken by the window,
  // and F1 is the first key the program sees.
  EXPECT_EQ(machine.keyboard().waitKey(), (std::string{'\0', 59}));  // the first to reach it
  EXPECT_TRUE(SDL_GetWindowFlags(window.window()) & SDL_WINDOW_FULLSCREEN);
  // Each screenshot takes the next free name, at the screen's own size.
  EXPECT_EQ(terminal.err(),
            "keldovar: screenshot saved as keldovar-1.png\n"
            "keldovar: screenshot saved as keldovar-2.png\n");
  const testing_support::RgbPicture shot = testing_support::ReadPicture(dir / "keldovar-2.png");
  ASSERT_EQ(shot.width, 320);
  ASSERT_EQ(shot.height, 200);
  // Three bytes a pixel, row by row: pixel (5, 7) starts at byte (7 * 320 + 5) * 3 = 6735. Its red
  // is full, while the neighbour on the right stays black.
  EXPECT_EQ(shot.rgb[(7 * 320 + 5) * 3], 255);
  EXPECT_EQ(shot.rgb[(7 * 320 + 6) * 3], 0);
  press(SDLK_F11, 0);  // F11 toggles too: back in a window
  press(SDLK_ESCAPE, 0);
  // The window looks at its events at intervals of its clock, and the fake clock moves only when
  // told to, so without this step the new keys might not be looked for.
  clock.advance(pc::WindowFrontEnd::kEventInterval);
  EXPECT_EQ(machine.keyboard().waitKey(), "\x1b");
  EXPECT_FALSE(SDL_GetWindowFlags(window.window()) & SDL_WINDOW_FULLSCREEN);
  machine.attachFrontEnd(nullptr);
}

TEST_F(WindowFrontEndTest, ScaleAndAspectSettingsSizeTheWindowAndBadOnesAreRefused) {
  struct Case {
    const char* scale;
    const char* aspect;
    int w, h;
  };
  // 320 x 200 on the dummy's 1024 x 768, less room for a frame.
  for (const Case& c :
       {Case{"", "", 960, 600}, Case{"fit", "4:3", 960, 720}, Case{"2", "square", 640, 400},
        Case{"1", "4:3", 320, 240}, Case{"5", "", 960, 600}}) {
    // With 4:3 the 320 x 200 screen counts as 320 x 240, and three times that, 960 x 720, still
    // fits. Five times, 1600 x 1000, does not, so the largest factor that fits is used instead.
    SCOPED_TRACE(testing::Message() << c.scale << " " << c.aspect);
    pc::Environment environment;
    environment.set("VORPEX_SCALE", c.scale);
    environment.set("VORPEX_ASPECT", c.aspect);
    TestMachine m({}, environment);
    m.machine.video().setMode(0x13, true);
    pc::WindowFrontEnd window(m.machine, "test", clock);
    int w = 0, h = 0;
    SDL_GetWindowSize(window.window(), &w, &h);
    EXPECT_EQ(std::pair(w, h), std::pair(c.w, c.h));
  }
  for (const auto& [variable, value, message] :
       {std::tuple{"VORPEX_SCALE", "0",
                   "VORPEX_SCALE must be fit or a whole number 1 to 16, not \"0\""},
        std::tuple{"VORPEX_ASPECT", "16:9", "VORPEX_ASPECT must be square or 4:3, not \"16:9\""},
        std::tuple{"VORPEX_FULLSCREEN", "yes", "VORPEX_FULLSCREEN must be 0 or 1, not \"yes\""}}) {
    pc::Environment environment;
    environment.set(variable, value);
    TestMachine m({}, environment);
    // A bad setting must be refused by the constructor itself. One variable is set per round, so
    // the message can be compared as a whole.
    try {
      pc::WindowFrontEnd window(m.machine, "test", clock);
      ADD_FAILURE() << variable << " accepted";
    } catch (const pc::WindowSettingError& e) {
      EXPECT_STREQ(e.what(), message);
    }
  }
}

TEST_F(WindowFrontEndTest, MouseInTheWindowFeedsTheDriverInDriverCoordinates) {
  t.machine.video().setMode(0x13, true);
  pc::WindowFrontEnd window(t.machine, "test", clock);
  t.machine.attachFrontEnd(&window);
  pc::MouseDriver& mouse = t.machine.mouse();
  mouse.resetDriver();
  // Window (302, 152) is screen pixel (100, 50) at three times the size.
  SDL_Event press{};
  press.type = SDL_MOUSEBUTTONDOWN;
  // SDL's number for the right button is 3, the driver's is 1, as asked for in BX below.
  press.button.button = SDL_BUTTON_RIGHT;
  press.button.x = 302;
  press.button.y = 152;
  push(press);
  pc::RegisterSet r;
  r.AX = 0x0005;  // press information of the right button
  r.BX = 1;
  t.machine.interrupt(0x33, r);
  const pc::MouseModeSettings& s = mouse.profile().settingsFor(0x13, false);
  // The call returns the number of presses in BX and the position of the last one in CX and DX.
  EXPECT_EQ(r.BX, 1);
  // Screen pixels are rescaled to the driver's range: with a maxX of 639, column 100 becomes 100 *
  // 640 / 320 = 200.
  EXPECT_EQ(static_cast<int16_t>(r.CX), 100 * (s.maxX + 1) / 320);
  EXPECT_EQ(static_cast<int16_t>(r.DX), 50 * (s.maxY + 1) / 200);
  // While the window is open the program may wait for the mouse as long as it likes.
  for (int i = 0; i <= pc::MouseDriver::kIdleQueryLimit; ++i) {
    // The registers are loaded again in each round because the call returns its results in them.
    r.AX = 0x0005;
    r.BX = 0;
    ASSERT_NO_THROW(t.machine.interrupt(0x33, r));
  }
  t.machine.attachFrontEnd(nullptr);
}

TEST_F(WindowFrontEndTest, TheHostPointerReachesARangeTheProgramWidened) {
  t.machine.video().setMode(0x12, true);  // 640 x 480, shown at its size
  pc::WindowFrontEnd window(t.machine, "test", clock);
  t.machine.attachFrontEnd(&window);
  pc::RegisterSet r;
  r.AX = 0x0000;  // reset: the range is 0 ... 639 by 0 ... 479
  t.machine.interrupt(0x33, r);
  r.AX = 0x0007;  // horizontal limits 0 ... 1279
  r.CX = 0;
  r.DX = 1279;
  t.machine.interrupt(0x33, r);
  SDL_Event motion{};
  motion.type = SDL_MOUSEMOTION;
  motion.motion.x = 639;  // the last pixel of each line
  motion.motion.y = 479;
  push(motion);
  // The interrupts above may already have made the window look at its events at this clock time,
  // so time must pass before the motion is sure to be picked up.
  clock.advance(pc::WindowFrontEnd::kEventInterval);
  r.AX = 0x0003;
  t.machine.interrupt(0x33, r);
  // 639 * 1280 / 640 = 1278. The vertical range still has one unit a pixel, so 479 stays 479.
  EXPECT_EQ(r.CX, 1278);  // the left edge of pixel 639 in two units a pixel
  EXPECT_EQ(r.DX, 479);
  t.machine.attachFrontEnd(nullptr);
}

TEST_F(WindowFrontEndTest, ClosingTheWindowStopsAWaitWithStatus1) {
  pc::WindowFrontEnd window(t.machine, "test", clock);
  t.machine.attachFrontEnd(&window);
  // The designated initializer sets the type and zeroes the rest of that member; a quit event
  // needs nothing more.
  push(SDL_Event{.type = SDL_QUIT});
  try {
    t.machine.keyboard().waitKey();
    FAIL() << "the wait went on";
  } catch (const pc::ProgramStop& stop) {
    EXPECT_EQ(stop.exitStatus(), 1);
    EXPECT_STREQ(stop.what(), "the window was closed; the program stops");
  }
  t.machine.attachFrontEnd(nullptr);
}

TEST_F(WindowFrontEndTest, ClosingTheWindowStopsTheProgramWithAMessage) {
  pc::WindowFrontEnd window(t.machine, "keldovar", clock);
  t.machine.attachFrontEnd(&window);
  push(SDL_Event{.type = SDL_QUIT});
  // Here the stop is caught inside Run, which turns it into exit status 1 and a line on stderr
  // with the program's name in front.
  EXPECT_EQ(keldovar::Run(t.machine), 1);
  EXPECT_EQ(t.terminal.err(), "keldovar: the window was closed; the program stops\n");
  t.machine.attachFrontEnd(nullptr);
}

TEST_F(WindowFrontEndTest, AtTheEndOfAScriptTheWindowStaysUntilAKeyAClickOrClosing) {
  pc::WindowFrontEnd window(t.machine, "vorpex", clock);
  const auto keyDown = [](SDL_Keycode key, uint16_t modifiers = 0) {
    SDL_Event event{};
    event.type = SDL_KEYDOWN;
    event.key.keysym.sym = key;
    event.key.keysym.mod = modifiers;
    return event;
  };
  SDL_Event text{};
  text.type = SDL_TEXTINPUT;
  std::strcpy(text.text.text, "a");
  // One round per way to end the wait: a key, typed text, a click and closing. The same window
  // serves all four, so one round must leave nothing behind for the next.
  for (const SDL_Event& end : {keyDown(SDLK_ESCAPE), text, SDL_Event{.type = SDL_MOUSEBUTTONDOWN},
                               SDL_Event{.type = SDL_QUIT}}) {
    SCOPED_TRACE(end.type);
    // A redraw, a modifier alone and the window's own keys do not end the wait.
    SDL_Event exposed{};
    exposed.type = SDL_WINDOWEVENT;
    exposed.window.event = SDL_WINDOWEVENT_EXPOSED;
    for (const SDL_Event& event : {exposed, keyDown(SDLK_LSHIFT, KMOD_LSHIFT),
                                   keyDown(SDLK_PRINTSCREEN), keyDown(SDLK_F11), end})
      push(event);
    // Called directly on a window that is not attached to the machine. The ending event is last in
    // the queue, so returning at an earlier one would leave events over.
    window.programEnded();
    // With a null pointer SDL reports whether an event is pending without removing it.
    EXPECT_EQ(SDL_PollEvent(nullptr), 0);  // every event was taken
  }
  const std::string notice = "vorpex: the end; close the window or press a key in it to leave\n";
  EXPECT_EQ(t.terminal.err(), notice + notice + notice + notice);
}

TEST_F(WindowFrontEndTest, HostMouseGivesWayToAMouseScript) {
  // With a mouse script chosen, its end still stops a program that waits for the mouse.
  pc::Environment environment;
  // The script is read from the environment given to the machine, so it is set before the machine
  // is built.
  environment.set("VORPEX_MOUSE_SCRIPT", "/dev/null");  // a script with no events
  TestMachine scripted({}, environment);
  pc::WindowFrontEnd window(scripted.machine, "test", clock);
  scripted.machine.attachFrontEnd(&window);
  pc::RegisterSet r;
  // The same loop as in the host mouse test, one query more than the limit, but here it must throw
  // although a window is attached.
  EXPECT_THROW(
      for (int i = 0; i <= pc::MouseDriver::kIdleQueryLimit; ++i) {
        r.AX = 0x0005;
        r.BX = 0;
        scripted.machine.interrupt(0x33, r);
      },
      pc::ProgramStop);
  scripted.machine.attachFrontEnd(nullptr);
}

}  // namespace
