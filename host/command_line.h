// Every program's command line, read the same way: --help and --version answered on stdout with
// status 0, "--" ending the options, "-" an operand (stdin or stdout), and a usage error told
// in one line on stderr with status 2.
#pragma once

#include <cstddef>
#include <map>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace pc {

// The project's version, as every program's --version tells it.
std::string_view ProjectVersion();

struct CommandLineOption {
  std::string_view name;    // "--palette"
  bool takesValue = false;  // then "--palette FILE" or "--palette=FILE"
};

// What a program takes: its options and how many operands, for its help and its errors.
struct CommandLineSyntax {
  std::string_view program;  // "vorpex-convert"
  std::string_view help;     // the whole --help text
  std::vector<CommandLineOption> options = {};
  std::size_t fewestOperands = 0;
  std::size_t mostOperands = 0;
  std::string_view operands = {};  // what they are, for a usage error: "INPUT and OUTPUT"
};

struct CommandLineArguments {
  std::map<std::string, std::string, std::less<>> options;  // given options: a value, or ""
  std::vector<std::string> operands;

  bool has(std::string_view option) const { return options.contains(option); }
};

// The arguments, or the status to end with at once: 0 after --help or --version (1 when stdout
// cannot take them), 2 after a usage error.
std::variant<CommandLineArguments, int> ReadCommandLine(const CommandLineSyntax& syntax, int argc,
                                                        const char* const* argv);

// Tells "PROGRAM: PROBLEM; try 'PROGRAM --help'" on stderr; returns 2, the usage-error status.
int UsageError(std::string_view program, std::string_view problem);

}  // namespace pc
