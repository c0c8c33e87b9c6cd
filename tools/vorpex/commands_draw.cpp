// Lines, the viewport, circles, flood fill, image and bitmap capture and put.
#include "graphics/draw/bitmaps.h"
#include "graphics/draw/circles.h"
#include "graphics/draw/flood_fill.h"
#include "graphics/draw/images.h"
#include "graphics/draw/lines.h"
#include "graphics/draw/viewport.h"
#include "tools/vorpex/command.h"

namespace vorpex_tool {

const CommandList& DrawCommands() {
  using namespace vorpex;
  // Names belong to parameters by position, and only their number is checked. Two names swapped
  // here would still build and run, but usage, error messages and printed out-values would carry
  // the wrong labels. A parameter added to an operation needs its name at the same place in this
  // list.
  static const CommandList list = {
      MakeCommand("DrawLine", &DrawLine, "x1 y1 x2 y2 color option style"),
      MakeCommand("SetViewport", &SetViewport, "x1 y1 x2 y2 fill border"),
      MakeCommand("DrawCircle", &DrawCircle, "cx cy radius color start end aspect"),
      MakeCommand("FloodFill", &FloodFill, "x y paint border"),
      MakeCommand("CaptureImage", &CaptureImage, "x1 y1 x2 y2 segment offset"),
      MakeCommand("PutImage", &PutImage, "x y segment offset action"),
      MakeCommand("CaptureBitmap", &CaptureBitmap, "x1 y1 x2 y2 segment offset"),
      MakeCommand("PutBitmap", &PutBitmap, "x y color segment offset action"),
  };
  return list;
}

}  // namespace vorpex_tool
