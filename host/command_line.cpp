/*
 * Reads argv in one pass from left to right, sorting it into options and operands by the given
 * syntax. The pass stops at the first help or version request or bad option, so "--help --bogus"
 * answers the help with status 0 while "--bogus --help" ends with 2. Operand counts are checked
 * only once the pass is through.
 */
#include "host/command_line.h"

#include <algorithm>
#include <cstdio>

#include "project_version.h"

namespace pc {

namespace {

// Writes text on stdout; 0, or 1 with a line on stderr when stdout cannot take it.
int Answer(std::string_view program, std::string_view text) {
  // The flush is part of the test because stdout is buffered: fwrite can accept all the bytes and
  // the device still refuse them.
  if (std::fwrite(text.data(), 1, text.size(), stdout) == text.size() && std::fflush(stdout) == 0)
    return 0;
  std::fprintf(stderr, "%.*s: cannot write to stdout\n", static_cast<int>(program.size()),
               program.data());
  return 1;
}

const CommandLineOption* Find(const CommandLineSyntax& syntax, std::string_view name) {
  const auto found = std::find_if(syntax.options.begin(), syntax.options.end(),
                                  [&](const CommandLineOption& o) { return o.name == name; });
  return found == syntax.options.end() ? nullptr : &*found;
}

}  // namespace

std::string_view ProjectVersion() {
  return VORPEX_PROJECT_VERSION;
}

int UsageError(std::string_view program, std::string_view problem) {
  // The copy supplies the terminating NUL that %s needs and a string_view does not promise.
  const std::string name(program);
  std::fprintf(stderr, "%s: %.*s; try '%s --help'\n", name.c_str(),
               static_cast<int>(problem.size()), problem.data(), name.c_str());
  return 2;
}

std::variant<CommandLineArguments, int> ReadCommandLine(const CommandLineSyntax& syntax, int argc,
                                                        const char* const* argv) {
  CommandLineArguments arguments;
  bool optionsEnded = false;
  for (int i = 1; i < argc; ++i) {
    const std::string_view arg = argv[i];
    if (optionsEnded || arg == "-" || !arg.starts_with('-')) {
      arguments.operands.emplace_back(arg);
      continue;
    }
    if (arg == "--") {
      optionsEnded = true;
    } else if (arg == "--help" || arg == "-h") {
      return Answer(syntax.program, syntax.help);
    } else if (arg == "--version") {
      return Answer(syntax.program,
                    std::string(syntax.program) + " " + std::string(ProjectVersion()) + "\n");
    } else {
      const std::size_t equals = arg.find('=');
      // Without "=", equals is npos and substr gives the whole argument.
      const std::string_view name = arg.substr(0, equals);
      const CommandLineOption* option = Find(syntax, name);
      if (!option) return UsageError(syntax.program, "unknown option " + std::string(name));
      std::string value;
      if (option->takesValue && equals != std::string_view::npos) {
        value = arg.substr(equals + 1);
      } else if (option->takesValue && i + 1 < argc) {
        // The next argument is taken whatever it looks like, so "--palette --help" makes "--help"
        // the value; the ++i keeps the loop from reading it again.
        value = argv[++i];
      } else if (option->takesValue) {
        return UsageError(syntax.program, std::string(name) + " needs a value");
      } else if (equals != std::string_view::npos) {
        return UsageError(syntax.program, std::string(name) + " takes no value");
      }
      // An option given twice keeps its last value.
      arguments.options[std::string(name)] = std::move(value);
    }
  }
  const std::vector<std::string>& operands = arguments.operands;
  // With mostOperands 2 and three operands, index 2 names the first one too many.
  if (operands.size() > syntax.mostOperands) {
    std::string problem = "unexpected argument " + operands[syntax.mostOperands];
    if (syntax.mostOperands > 0) problem += " (it takes " + std::string(syntax.operands) + ")";
    return UsageError(syntax.program, problem);
  }
  if (operands.size() < syntax.fewestOperands)
    return UsageError(syntax.program, "expects " + std::string(syntax.operands));
  return arguments;
}

}  // namespace pc
