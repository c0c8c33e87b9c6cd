// The vorpex script runner: library calls from a script file or stdin on an emulated PC.
#include <cstring>
#include <fstream>
#include <iostream>

#include "platform/frontend/front_end_choice.h"
#include "platform/host/stdio_terminal.h"
#include "tools/vorpex/script_runner.h"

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
  // The front end that VORPEX_DISPLAY chooses.
  const auto frontEnd = [](pc::Machine& machine) { return pc::ChooseFrontEnd(machine, "vorpex"); };
  if (argc == 1)
    return vorpex_tool::RunScript(std::cin, terminal, pc::Environment::FromProcess(), frontEnd);
  std::ifstream script(argv[1]);
  if (!script) {
    std::cerr << "vorpex: cannot read " << argv[1] << "\n";
    return 2;
  }
  return vorpex_tool::RunScript(script, terminal, pc::Environment::FromProcess(), frontEnd);
}
