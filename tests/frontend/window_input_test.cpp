#include "platform/frontend/window_input.h"

#include <SDL_keyboard.h>
#include <SDL_mouse.h>
#include <gtest/gtest.h>

namespace {

std::string Extended(uint8_t scanCode) {
  return std::string{'\0', static_cast<char>(scanCode)};
}

TEST(WindowInputTest, KeyPressesThatTypeNoTextBecomePcKeys) {
  struct Case {
    SDL_Keycode key;
    uint16_t modifiers;
    std::string pcKey;
  };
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
      {SDLK_F11, 0, Extended(133)},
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
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(SDL_GetKeyName(c.key));
    EXPECT_EQ(pc::PcKeyOfKeyPress(c.key, c.modifiers), c.pcKey);
  }
}

TEST(WindowInputTest, TypedTextBecomesCodePage437Keys) {
  EXPECT_EQ(pc::PcKeysOfText("aZ 9"), "aZ 9");
  EXPECT_EQ(pc::PcKeysOfText("\xC3\xA9"), "\x82");   // é
  EXPECT_EQ(pc::PcKeysOfText("\xE2\x82\xAC"), "?");  // € is not in the code page
}

TEST(WindowInputTest, ScreenFitsTheWindowWithItsShapeKeptAndCentred) {
  struct Case {
    int screenW, screenH, windowW, windowH;
    pc::Rect shown;
  };
  const std::vector<Case> cases = {
      {320, 200, 960, 600, {0, 0, 960, 600}},    // a whole multiple
      {320, 200, 1000, 600, {20, 0, 960, 600}},  // wider window: bars left and right
      {320, 200, 960, 700, {0, 50, 960, 600}},   // taller window: bars above and below
      {640, 480, 320, 100, {93, 0, 133, 100}},   // smaller than the screen
      {640, 480, 641, 481, {0, 0, 641, 480}},    // rounding down keeps it inside
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message()
                 << c.screenW << "x" << c.screenH << " in " << c.windowW << "x" << c.windowH);
    EXPECT_EQ(pc::FitScreen(c.screenW, c.screenH, c.windowW, c.windowH), c.shown);
  }
}

TEST(WindowInputTest, WindowPositionsBecomeDriverCoordinatesOfThePixelUnderThem) {
  const pc::MouseModeSettings graphics{1, 1, 639, 479};
  const pc::MouseModeSettings doubledX{1, 1, 639, 199};  // 320 x 200 with x in 640 units
  const pc::MouseModeSettings text{8, 8, 639, 199};      // 80 x 25 cells of 8 x 16 pixels
  struct Case {
    const char* what;
    int x, y;
    pc::Rect shown;
    int screenW, screenH;
    pc::MouseModeSettings settings;
    pc::DriverPoint driver;
  };
  const std::vector<Case> cases = {
      {"one to one", 100, 50, {0, 0, 640, 480}, 640, 480, graphics, {100, 50}},
      {"last pixel", 639, 479, {0, 0, 640, 480}, 640, 480, graphics, {639, 479}},
      {"scaled 3x, pixel (100, 50)", 302, 152, {0, 0, 960, 600}, 320, 200, doubledX, {200, 50}},
      {"scaled 3x, pixel (101, 50)", 303, 150, {0, 0, 960, 600}, 320, 200, doubledX, {202, 50}},
      {"left bar holds the edge", 5, 300, {20, 0, 960, 600}, 320, 200, doubledX, {0, 100}},
      {"past the right edge", 990, 599, {20, 0, 960, 600}, 320, 200, doubledX, {638, 199}},
      // Pixel (26, 36) lies in text cell (3, 2); the driver's grid then reports (24, 16).
      {"text mode scaled 2x", 53, 73, {0, 0, 1280, 800}, 640, 400, text, {26, 18}},
      {"negative position", -7, -7, {0, 0, 640, 480}, 640, 480, graphics, {0, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(pc::WindowToDriver(c.x, c.y, c.shown, c.screenW, c.screenH, c.settings), c.driver);
  }
}

TEST(WindowInputTest, HostButtonsBecomeDriverButtons) {
  EXPECT_EQ(pc::DriverButton(SDL_BUTTON_LEFT), 0);
  EXPECT_EQ(pc::DriverButton(SDL_BUTTON_RIGHT), 1);
  EXPECT_EQ(pc::DriverButton(SDL_BUTTON_MIDDLE), 2);
  EXPECT_EQ(pc::DriverButton(SDL_BUTTON_X1), -1);
}

}  // namespace
