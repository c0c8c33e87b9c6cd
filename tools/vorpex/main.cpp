// The vorpex script runner: library calls from a script file or stdin on an emulated PC.
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

#include "frontend/front_end_choice.h"
#include "host/command_line.h"
#include "host/stdio_terminal.h"
#include "host/told_failures.h"
#include "host/user_file.h"
#include "tools/vorpex/edited_lines.h"
#include "tools/vorpex/script_runner.h"

namespace {

// Runs the script the operands name: none or - is stdin.
int Run(const std::vector<std::string>& operands, pc::StdioTerminal& terminal) {
  // The front end that VORPEX_DISPLAY chooses.
  const auto frontEnd = [](pc::Machine& machine) { return pc::ChooseFrontEnd(machine, "vorpex"); };
  // Only a missing operand leads to typed lines: an explicit - is read as a plain stream even on a
  // terminal. A null from EditedLines falls through to the stream as well.
  if (operands.empty() && isatty(STDIN_FILENO)) {
    if (const std::unique_ptr<vorpex_tool::ScriptLines> typed = vorpex_tool::EditedLines())
      return vorpex_tool::RunScript(*typed, terminal, pc::Environment::FromProcess(), frontEnd);
  }
  if (operands.empty() || operands[0] == "-") {
    const int status =
        vorpex_tool::RunScript(std::cin, terminal, pc::Environment::FromProcess(), frontEnd);
    // A read error ends the lines just as the end of input does, so a status of 0 is not enough:
    // without this test a script cut short would count as a success.
    if (status != 0 || (!std::ferror(stdin) && !std::cin.bad())) return status;
    std::cerr << "vorpex: the script could not be read from stdin to its end\n";
    return 2;
  }
  // The file is read whole before RunScript sets up a machine, so an unreadable script ends here
  // with 2 and none of its lines run.
  std::istringstream script;
  try {
    script.str(pc::ReadUserFile(operands[0]));
  } catch (const pc::UserFileError& e) {
    std::cerr << "vorpex: the script " << operands[0] << " " << e.what() << "\n";
    return 2;
  }
  return vorpex_tool::RunScript(script, terminal, pc::Environment::FromProcess(), frontEnd);
}

}  // namespace

int main(int argc, char** argv) {
  return pc::RunTellingFailures("vorpex", [&] {
    const std::string help = vorpex_tool::HelpText();
    const auto arguments = pc::ReadCommandLine(
        {.program = "vorpex", .help = help, .mostOperands = 1, .operands = "one SCRIPT"}, argc,
        argv);
    if (const int* status = std::get_if<int>(&arguments)) return *status;
    const std::vector<std::string>& operands =
        std::get<pc::CommandLineArguments>(arguments).operands;
    pc::StdioTerminal terminal;
    const int status = Run(operands, terminal);
    // Checked after the run, when the script's output has been written. A failed write turns a
    // status of 0 into 2, but a nonzero status from the script is kept.
    if (terminal.outputError() == 0) return status;
    std::cerr << "vorpex: cannot write to stdout: " << std::strerror(terminal.outputError())
              << "\n";
    return status != 0 ? status : 2;
  });
}
