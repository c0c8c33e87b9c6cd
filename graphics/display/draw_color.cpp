/*
 * Stores the fallback colour that SetPixel reads, never a negative one.
 */
#include "graphics/display/clear.h"
#include "graphics/display/graphics_state.h"

namespace vorpex {

void SetDrawColor(float color) {
  graphicsState.drawColor = color < 0 ? 7 : color;
}

}  // namespace vorpex
