// The script runner: one library call or machine directive per line.
#pragma once

#include <functional>
#include <istream>
#include <memory>
#include <string>

#include "host/environment.h"
#include "machine/front_end.h"
#include "machine/machine.h"
#include "platform/terminal.h"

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
