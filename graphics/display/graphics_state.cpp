/*
 * Defines the one shared state record, zeroed before any operation runs.
 */
#include "graphics/display/graphics_state.h"

namespace vorpex {

GraphicsState graphicsState{};

}  // namespace vorpex
