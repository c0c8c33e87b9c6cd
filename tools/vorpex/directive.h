// Machine directives of a script (lines starting with a dot). A group of directives is one file
// directives_GROUP.cpp whose function returns its list; groups.def names the group.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "machine/machine.h"
#include "tools/vorpex/script_parser.h"
#include "tools/vorpex/script_terminal.h"

namespace vorpex_tool {

// What a directive acts on.
struct ScriptContext {
  pc::Machine& machine;
  ScriptTerminal& terminal;
  void print(std::string_view line) {
    terminal.writeOut(line);
    terminal.writeOut("\n");
  }
};

struct Directive {
  std::string name;   // with its dot: ".trace"
  std::string usage;  // arguments and effect, for --help
  // Runs with the words after the name; faults throw ScriptError.
  std::function<void(const std::vector<Token>&, ScriptContext&)> run;
};

using DirectiveList = std::vector<Directive>;

// Argument helpers for directives. Addresses (segment, offset), interrupt numbers and register
// values are hexadecimal; counts, bytes and coordinates decimal; 0x gives hexadecimal in both.
void ExpectCount(const std::vector<Token>& args, std::size_t count, std::string_view usage);
int64_t IntegerArgument(const Token& t, std::string_view what, int64_t low, int64_t high);
uint32_t HexArgument(const Token& t, std::string_view what, uint32_t largest);

// One interrupt as .trace prints it: "int NN in AX=... ES=... out AX=... ES=...".
std::string InterruptText(uint8_t number, const pc::RegisterSet& in, const pc::RegisterSet& out);

}  // namespace vorpex_tool
