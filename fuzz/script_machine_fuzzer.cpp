// Whole short scripts on the runner that also reach the machine by hand: .int with any
// interrupt and registers, .poke and .memory at any address, besides the operations and the
// directives that touch nothing outside the machine. DOS files an interrupt creates land in
// the run's own directory, emptied after each run; .adapter, .mouse, .mouse-events, .env and
// .screenshot name host files and are left out.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <set>
#include <sstream>
#include <string>
#include <string_view>
#include <system_error>

#include "fuzz/script_lines.h"
#include "fuzz/work_directory.h"
#include "host/string_terminal.h"
#include "tools/vorpex/script_runner.h"

namespace {

constexpr std::size_t kMaxLines = 8;

const std::set<std::string_view> kAllowed = {".int",   ".poke",   ".memory", ".keys",
                                             ".state", ".pixels", ".trace"};

std::filesystem::path startDirectory;

const std::filesystem::path& Directory() {
  return vorpex_fuzz::WorkDirectory("script-machine");
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  startDirectory = std::filesystem::current_path();
  Directory();
  return 0;
}

// The runner's DOS works in the current directory: the run's own one for the run.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::istringstream in(vorpex_fuzz::ScriptLines(data, size, kAllowed, kMaxLines));
  pc::StringTerminal host;
  pc::Environment environment;
  environment.set("VORPEX_PRINTER_FILE", (Directory() / "LPT1.PRN").string());
  if (chdir(Directory().c_str()) != 0) __builtin_trap();
  const int status = vorpex_tool::RunScript(in, host, environment);
  if (chdir(startDirectory.c_str()) != 0) __builtin_trap();
  if (status < 0 || status > 255) __builtin_trap();
  std::error_code ignored;
  for (const auto& entry : std::filesystem::directory_iterator(Directory(), ignored))
    std::filesystem::remove_all(entry.path(), ignored);
  return 0;
}
