// The vorpex script runner: library calls from a script file or stdin on an emulated PC.
#include <cstdio>
#include <cstring>
#include <iostream>
#include <sstream>

#include "frontend/front_end_choice.h"
#include "host/stdio_terminal.h"
#include "host/told_failures.h"
#include "host/user_file.h"
#include "tools/vorpex/script_runner.h"

namespace {

int Run(int argc, char** argv, pc::StdioTerminal& terminal) {
  // The front end that VORPEX_DISPLAY chooses.
  const auto frontEnd = [](pc::Machine& machine) { return pc::ChooseFrontEnd(machine, "vorpex"); };
  if (argc == 1) {
    const int status =
        vorpex_tool::RunScript(std::cin, terminal, pc::Environment::FromProcess(), frontEnd);
    if (status != 0 || (!std::ferror(stdin) && !std::cin.bad())) return status;
    std::cerr << "vorpex: the script could not be read from stdin to its end\n";
    return 2;
  }
  std::istringstream script;
  try {
    script.str(pc::ReadUserFile(argv[1]));
  } catch (const pc::UserFileError& e) {
    std::cerr << "vorpex: the script " << argv[1] << " " << e.what() << "\n";
    return 2;
  }
  return vorpex_tool::RunScript(script, terminal, pc::Environment::FromProcess(), frontEnd);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc > 1 && (std::strcmp(argv[1], "--help") == 0 || std::strcmp(argv[1], "-h") == 0)) {
    std::cout << vorpex_tool::HelpText();
    return 0;
  }
  if (argc > 2) {
    std::cerr << "Usage: vorpex [SCRIPT]   (vorpex --help tells more)\n";
    return 2;
  }
  pc::StdioTerminal terminal;
  const int status = pc::RunTellingFailures("vorpex", [&] { return Run(argc, argv, terminal); });
  if (terminal.outputError() == 0) return status;
  std::cerr << "vorpex: cannot write to stdout: " << std::strerror(terminal.outputError()) << "\n";
  return status != 0 ? status : 2;
}
