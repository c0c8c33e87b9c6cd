// The words and numbers the operations take, for --help: library modes, line options, put
// actions, printer types.
#pragma once

#include <string>

namespace vorpex_tool {

std::string ReferenceHelp();

}  // namespace vorpex_tool
