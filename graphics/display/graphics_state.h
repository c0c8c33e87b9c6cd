// The library's one state record, shared by every operation, and its register records.
#pragma once

#include <cstdint>

#include "platform/core/registers.h"

namespace vorpex {

using pc::RegisterSet;

// Fields in storage order; zero at program start.
struct GraphicsState {
  int16_t readWindow;        // VESA window pixels are read through (0 = A, 1 = B); -1 none
  int16_t cursorCol;         // graphics text cursor column, 1-based (direct access)
  int16_t cursorRow;         // graphics text cursor row, 1-based
  int16_t writeBank;         // bank mapped in the write window; 7FFFh = none selected yet
  int16_t readBank;          // bank mapped in the read window; 7FFFh = none selected yet
  int16_t directAccess;      // non-zero: pixels go straight to banked video memory
  int16_t forceBios;         // set by the caller: the next SetScreenMode refuses direct access
  int32_t readSegment;       // segment of the read window
  int32_t writeSegment;      // segment of the write window
  int32_t bankSize;          // bytes between consecutive bank numbers (window granularity)
  int16_t writeWindow;       // VESA window pixels are written through; -1 none
  int16_t mouseCursorColor;  // cross-hair colour
  int16_t mouseLastX;        // last picked position, absolute pixels
  int16_t mouseLastY;
  float mouseMaxX;  // mouse calibration: largest driver coordinates
  float mouseMaxY;
  float mouseScaleX;  // driver units per pixel
  float mouseScaleY;
  float mouseRangeX1;  // mouse range, absolute pixels
  float mouseRangeX2;
  float mouseRangeY1;
  float mouseRangeY2;
  float mouseButtons;  // number of buttons the driver reported
  float viewX1;        // viewport, absolute pixels, edges inclusive
  float viewY1;
  float viewX2;
  float viewY2;
  float viewFill;       // viewport fill colour; -1 = no viewport set
  float viewBorder;     // viewport border colour
  float page;           // video page that BIOS pixel and cursor calls address
  float drawColor;      // colour used where a caller passes a negative colour
  float biosMode;       // 1: mode set through BIOS 00h; 0: through VESA 4F02h
  float maxX;           // largest x coordinate
  float maxY;           // largest y coordinate
  float clipOff;        // 1: clamping to the viewport suspended
  float planes;         // colour planes: 1 packed, 4 planar
  float bitsPerPixel;   // 8 or 4
  RegisterSet inRegs;   // handed to the next interrupt call; never cleared
  RegisterSet outRegs;  // as the last interrupt call returned them
};

// The single instance.
extern GraphicsState graphicsState;

}  // namespace vorpex
