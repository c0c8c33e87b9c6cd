// A build without libedit: the runner reads a terminal as it reads a script.
#include "tools/vorpex/edited_lines.h"

namespace vorpex_tool {

std::unique_ptr<ScriptLines> EditedLines() {
  return nullptr;
}

}  // namespace vorpex_tool
