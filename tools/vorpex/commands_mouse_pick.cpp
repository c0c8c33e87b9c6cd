// Picking with the mouse: a point, a release, a box.
#include "graphics/mouse/mouse_pick.h"
#include "tools/vorpex/command.h"

namespace vorpex_tool {

const CommandList& MousePickCommands() {
  using namespace vorpex;
  static const CommandList list = {
      MakeCommand("MousePickPoint", &MousePickPoint, "x y button"),
      MakeCommand("MouseWaitRelease", &MouseWaitRelease, "x y button"),
      MakeCommand("MousePickBox", &MousePickBox, "x1 y1 x2 y2 button"),
  };
  return list;
}

}  // namespace vorpex_tool
