// The script runner: one library call or machine directive per line.
#pragma once

#include <istream>
#include <string>

#include "platform/host/environment.h"
#include "platform/host/terminal.h"

namespace vorpex_tool {

// Runs a script on a fresh machine over the host terminal and the environment; returns the
// exit status: 0 at the end of the script, 2 for a fault in a line (reported on stderr with
// its line number), or the status of a program stop inside an operation.
int RunScript(std::istream& script, pc::Terminal& host, pc::Environment environment);

// The --help text: the line syntax, the directives and every operation.
std::string HelpText();

}  // namespace vorpex_tool
