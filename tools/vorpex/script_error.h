// A fault in a script line: the runner stops with the line number and this message.
#pragma once

#include <stdexcept>
#include <string>

namespace vorpex_tool {

class ScriptError : public std::runtime_error {
 public:
  explicit ScriptError(const std::string& message) : std::runtime_error(message) {}
};

}  // namespace vorpex_tool
