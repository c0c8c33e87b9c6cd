/*
 * Polls the driver's press or release counters in a loop while a cross-hair follows the pointer,
 * then hands back the driver's recorded event position in screen pixels.
 */
#include "graphics/mouse/mouse_pick.h"

#include <array>
#include <cmath>

#include "graphics/mouse/cross_hair.h"
#include "graphics/mouse/mouse_calls.h"

namespace vorpex {

void MousePickPoint(float& x, float& y, float& button) {
  using mouse_calls::ButtonInfo;
  CrossHair crossHair;
  // Buttons polled: the first always, the second and third only when the driver has them.
  const float buttons = graphicsState.mouseButtons;
  const int16_t polled = buttons > 2 ? 3 : buttons > 1 ? 2 : 1;
  std::array<float, 3> pressX{}, pressY{};
  int16_t pressed;
  while (true) {
    pressed = -1;
    for (int16_t b = 0; b < polled; ++b) {
      const mouse_calls::ButtonEvent press = ButtonInfo(mouse_calls::kPressInfo, b);
      pressX[b] = press.x;
      pressY[b] = press.y;
      if (press.count > 0) pressed = b;  // the last button polled wins
    }
    // The count covers presses since the last query, so a press made before this call and not yet
    // queried ends the loop on the first pass.
    if (pressed >= 0) break;
    crossHair.follow();
  }
  x = pressX[pressed];
  y = pressY[pressed];
  button = pressed;
  crossHair.finish();
}

void MouseWaitRelease(float& x, float& y, float button) {
  // Clamped to buttons 0 to 2: 7 waits on button 2, -1 on button 0.
  float b = pc::ToInt16(button);
  if (b < 0) b = 0;
  if (b > 2) b = 2;
  CrossHair crossHair;
  while (true) {
    const mouse_calls::ButtonEvent release =
        mouse_calls::ButtonInfo(mouse_calls::kReleaseInfo, pc::ToInt16(b));
    y = release.y;
    x = release.x;
    if (release.count > 0) break;
    crossHair.follow();
  }
  crossHair.finish();
}

}  // namespace vorpex
