// Entering and leaving display modes.
#pragma once

#include <cstdint>

namespace vorpex {

void SetScreenMode(float mode, float color, float page, float displayPage);  // set a library mode
void FindVesaMode(float& result, float width, float height, float colors);   // VESA mode or -1

}  // namespace vorpex
