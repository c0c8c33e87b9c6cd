// The runner's lines as a person types them on a terminal: a prompt, line editing and history.
#pragma once

#include <memory>

#include "tools/vorpex/script_runner.h"

namespace vorpex_tool {

// Lines read with a prompt, editing and history from the terminal on stdin, which go on after
// a fault; null in a build without a line editor.
std::unique_ptr<ScriptLines> EditedLines();

}  // namespace vorpex_tool
