// Text output and line and number input in graphics modes.
#include "graphics/text/text_input.h"
#include "graphics/text/text_output.h"
#include "tools/vorpex/command.h"

namespace vorpex_tool {

const CommandList& TextCommands() {
  using namespace vorpex;
  static const CommandList list = {
      MakeCommand("PrintText", &PrintText, "text"),
      MakeCommand("InputLine", &InputLine, "prompt result"),
      MakeCommand("InputNumber", &InputNumber, "prompt value"),
  };
  return list;
}

}  // namespace vorpex_tool
