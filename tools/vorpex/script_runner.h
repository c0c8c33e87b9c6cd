// The script runner: one library call or machine directive per line.
#pragma once

#include <functional>
#include <istream>
#include <memory>
#include <optional>
#include <string>

#include "host/environment.h"
#include "machine/front_end.h"
#include "machine/machine.h"
#include "platform/terminal.h"

namespace vorpex_tool {

// Where a run's lines come from.
class ScriptLines {
 public:
  virtual ~ScriptLines() = default;
  // The next line without its newline; nullopt at the end.
  virtual std::optional<std::string> next() = 0;
  // A script ends at a fault in a line; a person typing lines is told and goes on.
  virtual bool goesOnAfterAFault() const { return false; }
};

// Runs the lines on a fresh machine over the host terminal and the environment; returns the
// exit status: 0 at the end of the lines, 2 for a fault in a line (reported on stderr with
// its line number; the run goes on when the lines say so), or the status of a program stop
// inside an operation.
// makeFrontEnd, when given, makes the front end attached to that machine (null: headless).
using FrontEndMaker = std::function<std::unique_ptr<pc::FrontEnd>(pc::Machine&)>;
int RunScript(ScriptLines& lines, pc::Terminal& host, pc::Environment environment,
              const FrontEndMaker& makeFrontEnd = {});
// The same for the lines of a stream.
int RunScript(std::istream& script, pc::Terminal& host, pc::Environment environment,
              const FrontEndMaker& makeFrontEnd = {});

// The --help text: the line syntax, the directives and every operation.
std::string HelpText();

}  // namespace vorpex_tool
