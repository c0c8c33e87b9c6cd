/*
 * Checks the conversions between window and PC with plain values and no window open. Key presses
 * and typed text become PC keys, with the window's own shortcuts told apart from them. Screen
 * sizes become rectangles inside a window or on a desktop, and window positions go back through
 * such a rectangle to driver coordinates. Most tests run a table of cases, so a new rule is
 * usually a new row.
 */
#include "frontend/window_input.h"

#include <SDL_keyboard.h>
#include <SDL_mouse.h>
#include <gtest/gtest.h>

namespace {

std::string Extended(uint8_t scanCode) {
  // The braces build a string of exactly two characters, the leading zero included. The cast is
  // needed because codes above 127, such as 134 for F12, may not fit a signed char.
  return std::string{'\0', static_cast<char>(scanCode)};
}

TEST(WindowInputTest, KeyPressesThatTypeNoTextBecomePcKeys) {
  struct Case {
    SDL_Keycode key;
    uint16_t modifiers;
    std::string pcKey;
  };
  // An empty pcKey means that the press gives no key. Printable characters are left to text input,
  // or they would arrive twice. Ctrl with a letter gives its place in the alphabet: a is 1, z is
  // 26 (1A hex).
  const std::vector<Case> cases = {
      {SDLK_RETURN, 0, "\r"},
      {SDLK_KP_ENTER, 0, "\r"},
      {SDLK_BACKSPACE, 0, "\b"},
      {SDLK_TAB, 0, "\t"},
      {SDLK_ESCAPE, 0, "\x1b"},
      {SDLK_UP, 0, Extended(72)},
      {SDLK_DOWN, 0, Extended(80)},
      {SDLK_LEFT, 0, Extended(75)},
      {SDLK_RIGHT, 0, Extended(77)},
      {SDLK_HOME, 0, Extended(71)},
      {SDLK_END, 0, Extended(79)},
      {SDLK_PAGEUP, 0, Extended(73)},
      {SDLK_PAGEDOWN, 0, Extended(81)},
      {SDLK_INSERT, 0, Extended(82)},
      {SDLK_DELETE, 0, Extended(83)},
      {SDLK_F1, 0, Extended(59)},
      {SDLK_F10, 0, Extended(68)},
      {SDLK_F12, 0, Extended(134)},
      {SDLK_a, KMOD_LCTRL, "\x01"},
      {SDLK_z, KMOD_RCTRL, "\x1a"},
      // Keys whose character comes as text input, and keys the PC lacks.
      {SDLK_a, 0, ""},
      {SDLK_a, KMOD_SHIFT, ""},
      {SDLK_SPACE, 0, ""},
      {SDLK_1, KMOD_CTRL, ""},
      {SDLK_LSHIFT, KMOD_LSHIFT, ""},
      {SDLK_F13, 0, ""},
      {SDLK_F11, 0, ""},  // the window's own fullscreen key
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(SDL_GetKeyName(c.key));
    EXPECT_EQ(pc::PcKeyOfKeyPress(c.key, c.modifiers), c.pcKey);
  }
}

TEST(WindowInputTest, TheWindowsOwnKeysAreTakenBeforeTheProgramsKeys) {
  using pc::HostKey;
  struct Case {
    SDL_Keycode key;
    uint16_t modifiers;
    HostKey host;
  };
  // The modifier decides: Enter with Alt is the window's, while Enter alone or with Ctrl is not.
  // kNone leaves a press to the program's keys, whereas Print Screen has a value of its own,
  // kIgnored.
  const std::vector<Case> cases = {
      {SDLK_RETURN, KMOD_LALT, HostKey::kFullscreen},
      {SDLK_KP_ENTER, KMOD_RALT, HostKey::kFullscreen},
      {SDLK_F11, 0, HostKey::kFullscreen},
      {SDLK_F5, KMOD_LCTRL, HostKey::kScreenshot},
      {SDLK_F4, KMOD_LALT, HostKey::kClose},
      {SDLK_PRINTSCREEN, 0, HostKey::kIgnored},
      {SDLK_RETURN, 0, HostKey::kNone},
      {SDLK_RETURN, KMOD_CTRL, HostKey::kNone},
      {SDLK_F5, 0, HostKey::kNone},
      {SDLK_F4, 0, HostKey::kNone},
      {SDLK_a, KMOD_ALT, HostKey::kNone},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << SDL_GetKeyName(c.key) << " with " << c.modifiers);
    EXPECT_EQ(pc::HostKeyOf(c.key, c.modifiers), c.host);
  }
}

TEST(WindowInputTest, TypedTextBecomesCodePage437Keys) {
  EXPECT_EQ(pc::PcKeysOfText("aZ 9"), "aZ 9");
  // Two bytes of UTF-8 make one key, so the result can be shorter than the text.
  EXPECT_EQ(pc::PcKeysOfText("\xC3\xA9"), "\x82");   // é
  EXPECT_EQ(pc::PcKeysOfText("\xE2\x82\xAC"), "?");  // € is not in the code page
}

TEST(WindowInputTest, ScreenFitsTheWindowWithItsShapeKeptAndCentred) {
  struct Case {
    int screenW, screenH, windowW, windowH;
    pc::Rect shown;
    // 0 asks for the largest size that fits, which need not be a whole multiple. Another number
    // asks for that multiple.
    int times = 0;
  };
  // Sizes and bars round down. For 640 x 480 in 320 x 100 the height decides: 100 * 640 / 480 =
  // 133 wide, with a left bar of (320 - 133) / 2 = 93. Twice 320 x 200 does not fit in 600 x 300,
  // so the height gives 480 x 300 instead.
  const std::vector<Case> cases = {
      {320, 200, 960, 600, {0, 0, 960, 600}},          // a whole multiple
      {320, 200, 1000, 600, {20, 0, 960, 600}},        // wider window: bars left and right
      {320, 200, 960, 700, {0, 50, 960, 600}},         // taller window: bars above and below
      {640, 480, 320, 100, {93, 0, 133, 100}},         // smaller than the screen
      {640, 480, 641, 481, {0, 0, 641, 480}},          // rounding down keeps it inside
      {320, 200, 1000, 700, {180, 150, 640, 400}, 2},  // twice, as asked, centred
      {320, 200, 600, 300, {60, 0, 480, 300}, 2},      // twice does not fit: as large as fits
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message()
                 << c.screenW << "x" << c.screenH << " in " << c.windowW << "x" << c.windowH);
    EXPECT_EQ(pc::PlaceInView({c.screenW, c.screenH}, c.times, c.windowW, c.windowH), c.shown);
  }
}

TEST(WindowInputTest, WindowsOpenAtAWholeMultipleThatFitsTheUsableAreaCentred) {
  struct Case {
    const char* what;
    int screenW, screenH;
    pc::Rect usable;
    pc::Borders borders;
    pc::Rect place;
    int times = 0;
  };
  // The panel row: the borders (30 above, 2 on the other sides) leave 1916 x 1008 of the usable
  // area, so 640 x 400 fits twice. Then x = 2 + (1916 - 1280) / 2 = 320 and y = 40 + 30 + (1008 -
  // 800) / 2 = 174. The place is that of the contents, without the frame. A screen too large even
  // once is shrunk: 1024 x 768 in a height of 500 is 666 wide.
  const std::vector<Case> cases = {
      {"1024x768 on 1280x1024", 1024, 768, {0, 0, 1280, 1024}, {}, {128, 128, 1024, 768}},
      {"320x200 three times", 320, 200, {0, 0, 1024, 768}, {}, {32, 84, 960, 600}},
      {"panel and frame taken off",
       640,
       400,
       {0, 40, 1920, 1040},
       {30, 2, 2, 2},
       {320, 174, 1280, 800}},
      {"a second desktop to the right", 640, 480, {1280, 0, 1280, 1024}, {}, {1280, 32, 1280, 960}},
      {"too large: shrunk, shape kept", 1024, 768, {0, 0, 800, 600}, {}, {0, 0, 800, 600}},
      {"too large and too tall", 1024, 768, {0, 0, 1000, 500}, {}, {167, 0, 666, 500}},
      {"640x480 on a bare 1280x1024", 640, 480, {0, 0, 1280, 1024}, {}, {0, 32, 1280, 960}},
      {"once, as asked", 640, 480, {0, 0, 1280, 1024}, {}, {320, 272, 640, 480}, 1},
      {"three times asked, twice fits", 640, 480, {0, 0, 1280, 1024}, {}, {0, 32, 1280, 960}, 3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(pc::PlaceWindow({c.screenW, c.screenH}, c.times, c.usable, c.borders), c.place);
  }
}

TEST(WindowInputTest, WindowPositionsBecomeDriverCoordinatesOfThePixelUnderThem) {
  // Both ends of a span belong to it, so 0 to 639 is 640 units.
  const pc::DriverSpan x640{0, 639}, y480{0, 479}, y200{0, 199};
  struct Case {
    const char* what;
    int x, y;
    pc::Rect shown;
    int screenW, screenH;
    pc::DriverSpan spanX, spanY;
    pc::DriverPoint driver;
  };
  // The position is first reduced to a whole screen pixel, then scaled to the span. At 3x, 302 is
  // pixel 100 and 100 * 640 / 320 = 200; 303 is pixel 101 and gives 202. Positions outside the
  // picture are held at its edge: 990 lies past the right side, so it counts as pixel 319, which
  // is 638. A span that starts below zero shifts the result by its first value.
  const std::vector<Case> cases = {
      {"one to one", 100, 50, {0, 0, 640, 480}, 640, 480, x640, y480, {100, 50}},
      {"last pixel", 639, 479, {0, 0, 640, 480}, 640, 480, x640, y480, {639, 479}},
      // 320 x 200 with x in 640 units
      {"scaled 3x, pixel (100, 50)", 302, 152, {0, 0, 960, 600}, 320, 200, x640, y200, {200, 50}},
      {"scaled 3x, pixel (101, 50)", 303, 150, {0, 0, 960, 600}, 320, 200, x640, y200, {202, 50}},
      {"left bar holds the edge", 5, 300, {20, 0, 960, 600}, 320, 200, x640, y200, {0, 100}},
      {"past the right edge", 990, 599, {20, 0, 960, 600}, 320, 200, x640, y200, {638, 199}},
      // Text mode 640 x 400 scaled 2x: pixel (26, 36) is driver (26, 18).
      {"text mode scaled 2x", 53, 73, {0, 0, 1280, 800}, 640, 400, x640, y200, {26, 18}},
      {"negative position", -7, -7, {0, 0, 640, 480}, 640, 480, x640, y480, {0, 0}},
      // 1024 x 768 whose range the program widened to 0 ... 2047 by 0 ... 1535.
      {"widened range, far corner",
       1023,
       767,
       {0, 0, 1024, 768},
       1024,
       768,
       {0, 2047},
       {0, 1535},
       {2046, 1534}},
      {"range starting below zero", 0, 0, {0, 0, 640, 480}, 640, 480, {-640, 639}, y480, {-640, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(pc::WindowToDriver(c.x, c.y, c.shown, c.screenW, c.screenH, c.spanX, c.spanY),
              c.driver);
  }
}

TEST(WindowInputTest, TheScreenSpansTheModesRangeWidenedToTheLimitsSet) {
  // The span runs from the smaller of 0 and lo to the larger of modeMax and hi, so limits can
  // widen it but not narrow it.
  const auto span = [](int32_t modeMax, int32_t lo, int32_t hi) {
    const pc::DriverSpan s = pc::ScreenSpan(modeMax, lo, hi);
    return std::pair{s.first, s.last};
  };
  EXPECT_EQ(span(639, 0, 639), std::pair(0, 639));      // the reset's range
  EXPECT_EQ(span(639, 100, 300), std::pair(0, 639));    // narrower: held by the driver
  EXPECT_EQ(span(639, 0, 1023), std::pair(0, 1023));    // widened to the right
  EXPECT_EQ(span(199, -50, 767), std::pair(-50, 767));  // and both ways
}

TEST(WindowInputTest, HostButtonsBecomeDriverButtons) {
  // SDL numbers the buttons left, middle, right and the driver left, right, middle, so subtracting
  // one would swap the last two. -1 stands for a button the driver does not have.
  EXPECT_EQ(pc::DriverButton(SDL_BUTTON_LEFT), 0);
  EXPECT_EQ(pc::DriverButton(SDL_BUTTON_RIGHT), 1);
  EXPECT_EQ(pc::DriverButton(SDL_BUTTON_MIDDLE), 2);
  EXPECT_EQ(pc::DriverButton(SDL_BUTTON_X1), -1);
}

}  // namespace
