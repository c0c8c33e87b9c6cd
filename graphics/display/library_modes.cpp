#include "graphics/display/library_modes.h"

namespace vorpex {

// The table follows from rules applied to an 800 x 600 16-colour start: the even modes 14-22
// are the 256-colour twins of the odd planar modes 15-21 one size step up.
LibraryMode LookUpLibraryMode(float mode) {
  LibraryMode m{800, 600, 16, 1, 8, true};
  if (mode == 14) m.width = 640, m.height = 480;
  if (mode == 17 || mode == 18) m.width = 1024, m.height = 768;
  if (mode == 19 || mode == 20) m.width = 1280, m.height = 1024;
  if (mode == 21 || mode == 22) m.width = 1600, m.height = 1200;
  if (mode == 23) m.height = 25;
  if (mode == 24) m.height = 43;
  if (mode == 25) m.height = 50;
  if (mode == 14 || mode == 16 || mode == 18 || mode == 20 || mode == 22) m.colors = 256;
  if (mode == 23 || mode == 24 || mode == 25) m.width = 132;
  if (mode == 15 || mode == 17 || mode == 19 || mode == 21) {
    m.planes = 4;
    m.bitsPerPixel = 4;
    m.directAllowed = false;
  }
  if (mode > 22) m.directAllowed = false;
  return m;
}

}  // namespace vorpex
