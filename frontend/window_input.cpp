/*
 * Turns SDL keys, text and pointer positions into PC key strings and mouse driver units, and works
 * out the window's rectangle, with no state kept between calls. A key press is tried with
 * HostKeyOf first, and on kNone goes to PcKeyOfKeyPress; an empty string there leaves the
 * character to the text input event, so a plain letter is not typed twice. A pointer position
 * becomes a screen pixel, then a driver unit within the spans that ScreenSpan gives.
 */
#include "frontend/window_input.h"

#include <SDL_mouse.h>

#include <algorithm>

#include "machine/keyboard/scan_codes.h"
#include "platform/core/cp437.h"

namespace pc {

namespace {

std::string Key(uint8_t c) {
  return std::string(1, static_cast<char>(c));
}

// Built from a list of two chars, since a C string would end at the leading zero.
std::string Extended(uint8_t scanCode) {
  return std::string{'\0', static_cast<char>(scanCode)};
}

}  // namespace

HostKey HostKeyOf(SDL_Keycode key, uint16_t modifiers) {
  const bool alt = modifiers & KMOD_ALT, ctrl = modifiers & KMOD_CTRL;
  if ((alt && (key == SDLK_RETURN || key == SDLK_KP_ENTER)) || key == SDLK_F11)
    return HostKey::kFullscreen;
  if (ctrl && key == SDLK_F5) return HostKey::kScreenshot;
  if (alt && key == SDLK_F4) return HostKey::kClose;
  if (key == SDLK_PRINTSCREEN) return HostKey::kIgnored;
  return HostKey::kNone;
}

std::string PcKeyOfKeyPress(SDL_Keycode key, uint16_t modifiers) {
  switch (key) {
    case SDLK_RETURN:
    case SDLK_KP_ENTER: return Key(0x0D);
    case SDLK_BACKSPACE: return Key(0x08);
    case SDLK_TAB: return Key(0x09);
    case SDLK_ESCAPE: return Key(0x1B);
    case SDLK_UP: return Extended(kScanUp);
    case SDLK_DOWN: return Extended(kScanDown);
    case SDLK_LEFT: return Extended(kScanLeft);
    case SDLK_RIGHT: return Extended(kScanRight);
    case SDLK_HOME: return Extended(kScanHome);
    case SDLK_END: return Extended(kScanEnd);
    case SDLK_PAGEUP: return Extended(kScanPageUp);
    case SDLK_PAGEDOWN: return Extended(kScanPageDown);
    case SDLK_INSERT: return Extended(kScanInsert);
    case SDLK_DELETE: return Extended(kScanDelete);
    case SDLK_F12: return Extended(kScanF12);
    default: break;
  }
  if (key >= SDLK_F1 && key <= SDLK_F10)
    return Extended(static_cast<uint8_t>(kScanF1 + key - SDLK_F1));
  const bool ctrl = modifiers & KMOD_CTRL;
  // The letters are consecutive codes, so Ctrl+C gives 'c' - 'a' + 1 = 03h.
  if (ctrl && key >= SDLK_a && key <= SDLK_z) return Key(static_cast<uint8_t>(key - SDLK_a + 1));
  return {};
}

std::string PcKeysOfText(std::string_view utf8) {
  return Utf8ToCp437(utf8);
}

Rect PlaceWindow(Size shown, int times, Rect usable, Borders borders) {
  if (shown.w <= 0 || shown.h <= 0) return {};
  const int roomW = std::max(1, usable.w - borders.left - borders.right);
  const int roomH = std::max(1, usable.h - borders.top - borders.bottom);
  // Whole division, so 0 means not even one time fits. A 640x400 screen in 1024x768 with borders
  // 32, 4, 4, 4 has room 1016x732: fits is 1, times 3 falls back to 1, and the window goes to x =
  // 4 + 188, y = 32 + 166.
  const int fits = std::min(roomW / shown.w, roomH / shown.h);
  const int scale = times > 0 && times <= fits ? times : fits;
  Rect r = scale >= 1 ? Rect{0, 0, shown.w * scale, shown.h * scale}
                      : PlaceInView(shown, 0, roomW, roomH);
  r.x = usable.x + borders.left + (roomW - r.w) / 2;
  r.y = usable.y + borders.top + (roomH - r.h) / 2;
  return r;
}

namespace {

// The pixel (0 ... pixels - 1) under a position along one axis of the shown rectangle.
int32_t PixelUnder(int position, int start, int extent, int pixels) {
  if (extent <= 0) return 0;
  const int64_t offset = std::max<int64_t>(position - start, 0);
  // The upper clamp matters just past the right or bottom edge: with 640 pixels shown over 1280,
  // offset 1280 would give pixel 640, and is held at 639.
  return static_cast<int32_t>(std::min<int64_t>(offset * pixels / extent, pixels - 1));
}

int32_t DriverUnits(int32_t pixel, int pixels, DriverSpan span) {
  const int64_t units = static_cast<int64_t>(span.last) - span.first + 1;
  // With 320 pixels over the span 0 to 639, pixel 319 gives 638: each pixel maps to its first
  // unit.
  return static_cast<int32_t>(span.first + pixel * units / pixels);
}

}  // namespace

DriverSpan ScreenSpan(int32_t modeMax, int32_t limitMin, int32_t limitMax) {
  return {std::min(0, limitMin), std::max(modeMax, limitMax)};
}

DriverPoint WindowToDriver(int windowX, int windowY, Rect shown, int screenWidth, int screenHeight,
                           DriverSpan spanX, DriverSpan spanY) {
  // Keeps DriverUnits from dividing by zero.
  if (screenWidth <= 0 || screenHeight <= 0) return {};
  const int32_t px = PixelUnder(windowX, shown.x, shown.w, screenWidth);
  const int32_t py = PixelUnder(windowY, shown.y, shown.h, screenHeight);
  return {DriverUnits(px, screenWidth, spanX), DriverUnits(py, screenHeight, spanY)};
}

int DriverButton(uint8_t hostButton) {
  switch (hostButton) {
    // SDL numbers the middle button before the right one, the driver after it, so subtracting 1
    // would swap them.
    case SDL_BUTTON_LEFT: return 0;
    case SDL_BUTTON_RIGHT: return 1;
    case SDL_BUTTON_MIDDLE: return 2;
    default: return -1;
  }
}

}  // namespace pc
