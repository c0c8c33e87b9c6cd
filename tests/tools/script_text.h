// Runs a script's text through the runner on a string terminal, without a mouse driver.
#pragma once

#include <sstream>
#include <string>

#include "host/string_terminal.h"
#include "tools/vorpex/script_runner.h"

namespace testing_support {

struct ScriptOutcome {
  int status;
  std::string out;
  std::string err;
};

inline ScriptOutcome RunScriptText(const std::string& script) {
  std::istringstream in(script);
  pc::StringTerminal host;
  pc::Environment env;
  env.set("VORPEX_MOUSE", "none");
  const int status = vorpex_tool::RunScript(in, host, env);
  return {status, host.out(), host.err()};
}

}  // namespace testing_support
