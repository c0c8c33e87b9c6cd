/*
 * Reads the runner's lines through libedit's readline, with non-blank lines kept in a history for
 * recall, and tells the runner to go on after a fault.
 */
#include "tools/vorpex/edited_lines.h"

#include <editline/readline.h>

#include <cstdlib>

namespace vorpex_tool {

namespace {

class LibeditLines : public ScriptLines {
 public:
  LibeditLines() { using_history(); }
  std::optional<std::string> next() override {
    char* typed = readline("vorpex> ");
    if (!typed) return std::nullopt;  // end of input (Ctrl+D)
    std::string line(typed);
    // readline allocates the line with malloc, so it is released with free once copied.
    std::free(typed);
    if (line.find_first_not_of(" \t") != std::string::npos) add_history(line.c_str());
    return line;
  }
  bool goesOnAfterAFault() const override { return true; }
};

}  // namespace

std::unique_ptr<ScriptLines> EditedLines() {
  return std::make_unique<LibeditLines>();
}

}  // namespace vorpex_tool
