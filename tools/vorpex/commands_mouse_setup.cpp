// Finding the mouse driver, calibration and the mouse range.
#include "graphics/mouse/mouse_setup.h"
#include "tools/vorpex/command.h"

namespace vorpex_tool {

const CommandList& MouseSetupCommands() {
  using namespace vorpex;
  static const CommandList list = {
      MakeCommand("MouseReset", &MouseReset, ""),
      MakeCommand("MouseSetPage", &MouseSetPage, "page"),
      MakeCommand("MouseCalibrate", &MouseCalibrate, ""),
      MakeCommand("MouseSetRange", &MouseSetRange, "x1 y1 x2 y2"),
  };
  return list;
}

}  // namespace vorpex_tool
