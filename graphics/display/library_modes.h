// The library's mode numbers: 0 the 80-column text screen, 14-22 SVGA graphics, 23-25
// 132-column text. Any other number is an 800 x 600 16-colour request.
#pragma once

namespace vorpex {

struct LibraryMode {
  float width;         // pixels, or text columns for 23-25
  float height;        // pixels, or text rows for 23-25
  float colors;        // colour count searched for
  float planes;        // 1 packed, 4 planar
  float bitsPerPixel;  // 8 or 4
  bool directAllowed;  // false: always drawn through the BIOS
};

LibraryMode LookUpLibraryMode(float mode);

}  // namespace vorpex
