#include "graphics/draw/box_fill.h"

#include "graphics/display/pixels.h"

namespace vorpex {

void FillBox(float left, float top, float right, float bottom, float color) {
  for (float y = top; y <= bottom; y += 1) {
    for (float x = left; x <= right; x += 1) SetPixel(x, y, color);
  }
}

}  // namespace vorpex
