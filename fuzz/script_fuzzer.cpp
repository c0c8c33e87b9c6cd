// Whole short scripts on the runner, each on a fresh machine: the first lines of the input that
// are operations or directives that touch nothing outside the machine. The budget of lines and
// the bounds of every operation keep one run short.
#include <cstddef>
#include <cstdint>
#include <set>
#include <sstream>
#include <string>
#include <string_view>

#include "fuzz/script_lines.h"
#include "fuzz/work_directory.h"
#include "host/string_terminal.h"
#include "tools/vorpex/script_runner.h"

namespace {

constexpr std::size_t kMaxLines = 8;

// Directives that read or feed the machine only; .adapter, .mouse, .mouse-events, .env and
// .screenshot name host files or commands and are left out.
const std::set<std::string_view> kHarmless = {".keys", ".state", ".memory", ".pixels", ".trace"};

// What the scripts print goes to a file in a directory of its own.
std::string printerFile;

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  printerFile = (vorpex_fuzz::WorkDirectory("script") / "LPT1.PRN").string();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::istringstream in(vorpex_fuzz::ScriptLines(data, size, kHarmless, kMaxLines));
  pc::StringTerminal host;
  pc::Environment environment;
  environment.set("VORPEX_PRINTER_FILE", printerFile);
  const int status = vorpex_tool::RunScript(in, host, environment);
  if (status < 0 || status > 2) __builtin_trap();
  return 0;
}
