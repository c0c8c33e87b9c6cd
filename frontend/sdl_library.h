// SDL2, loaded the first time a window is asked for: programs that never open a window do not
// load it, and the many libraries it pulls in, at every start.
#pragma once

#include <SDL.h>

namespace pc {

// The SDL functions the window uses.
// clang-format off
#define VORPEX_SDL_FUNCTIONS(X) \
  X(SetHint) \
  X(InitSubSystem) \
  X(QuitSubSystem) \
  X(GetError) \
  X(CreateWindow) \
  X(DestroyWindow) \
  X(StartTextInput) \
  X(PollEvent) \
  X(WaitEventTimeout) \
  X(GetCurrentVideoDriver) \
  X(GetWindowFlags) \
  X(SetWindowFullscreen) \
  X(SetWindowSize) \
  X(SetWindowPosition) \
  X(GetWindowDisplayIndex) \
  X(GetWindowBordersSize) \
  X(GetDisplayUsableBounds) \
  X(SetWindowTitle) \
  X(GetWindowSurface) \
  X(UpdateWindowSurface) \
  X(CreateRGBSurfaceWithFormatFrom) \
  X(FreeSurface) \
  X(FillRect) \
  X(MapRGB) \
  X(UpperBlit)
// clang-format on

struct SdlLibrary {
// NOLINTNEXTLINE(bugprone-macro-parentheses): the argument is a name, pasted and declared
#define VORPEX_SDL_POINTER(name) decltype(&SDL_##name) name = nullptr;
  VORPEX_SDL_FUNCTIONS(VORPEX_SDL_POINTER)
#undef VORPEX_SDL_POINTER

  // The loaded library; throws WindowError when it or one of its functions is missing.
  static const SdlLibrary& Get();
};

}  // namespace pc
