// The script runner: one library call or machine directive per line.
#pragma once

#include <functional>
#include <istream>
#include <memory>
#include <string>

#include "platform/frontend/front_end.h"
#include "platform/host/environment.h"
#include "platform/host/terminal.h"
#include "platform/machine.h"

namespace vorpex_tool {

// Runs a script on a fresh machine over the host terminal and the environment; returns the
// exit status: 0 at the end of the script, 2 for a fault in a line (reported on stderr with
// its line number), or the status of a program stop inside an operation.
// makeFrontEnd, when given, makes the front end attached to that machine (null: headless).
using FrontEndMaker = std::function<std::unique_ptr<pc::FrontEnd>(pc::Machine&)>;
int RunScript(std::istream& script, pc::Terminal& host, pc::Environment environment,
              const FrontEndMaker& makeFrontEnd = {});

// The --help text: the line syntax, the directives and every operation.
std::string HelpText();

}  // namespace vorpex_tool
