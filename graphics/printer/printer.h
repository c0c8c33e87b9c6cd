// Printer output: raw bytes through the printer BIOS, and screen-rectangle dumps as black and
// white raster images for PCL laser printers and 24-pin and 8-pin dot-matrix printers.
// Corners are relative to the viewport origin, in any order; a pixel of colour 0 is a blank
// dot, any other colour a printed one; formFeed rounding to 1 ends the page.
#pragma once

#include <string_view>

namespace vorpex {

void SendToPrinter(std::string_view text);  // one int 17h per byte, status ignored
void DumpToLaser(float x1, float y1, float x2, float y2, float resolution,
                 float formFeed);                                          // PCL raster graphics
void DumpTo24Pin(float x1, float y1, float x2, float y2, float formFeed);  // ESC/P mode 39
void DumpTo8Pin(float x1, float y1, float x2, float y2, float formFeed,
                std::string_view printerType);  // ESC "L"; type "I": IBM line spacing

}  // namespace vorpex
