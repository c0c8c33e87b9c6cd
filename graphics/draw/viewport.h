// The viewport: the screen rectangle that drawing is confined to and measured from.
#pragma once

namespace vorpex {

// Sets the viewport to the absolute corners (x1, y1)-(x2, y2), limited to the screen, fills it
// with fill and, when border > 0, frames it with a one-pixel border just outside it.
void SetViewport(float x1, float y1, float x2, float y2, float fill, float border);

}  // namespace vorpex
