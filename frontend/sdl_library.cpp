/*
 * Opens SDL2 at run time and looks up each function named in VORPEX_SDL_FUNCTIONS, so callers
 * reach SDL through the pointers in the table that Get() returns.
 */
#include "frontend/sdl_library.h"

#include <dlfcn.h>

#include <string>

#include "frontend/window_front_end.h"

namespace pc {

namespace {

constexpr const char* kSdlLibraryName = "libSDL2-2.0.so.0";

SdlLibrary Load() {
  void* handle = dlopen(kSdlLibraryName, RTLD_NOW | RTLD_LOCAL);
  if (!handle)
    throw WindowError(std::string("cannot load SDL2 for the window (") + kSdlLibraryName +
                      "): " + dlerror());
  SdlLibrary sdl;
#define VORPEX_SDL_LOOKUP(name)                                                 \
  sdl.name = reinterpret_cast<decltype(sdl.name)>(dlsym(handle, "SDL_" #name)); \
  if (!sdl.name) throw WindowError("the installed SDL2 lacks SDL_" #name);
  VORPEX_SDL_FUNCTIONS(VORPEX_SDL_LOOKUP)
#undef VORPEX_SDL_LOOKUP
  return sdl;  // the library stays loaded for the rest of the process
}

}  // namespace

const SdlLibrary& SdlLibrary::Get() {
  // Load() runs once, on the first call; if it throws, the static stays uninitialised and the next
  // call tries again.
  static const SdlLibrary library = Load();
  return library;
}

}  // namespace pc
