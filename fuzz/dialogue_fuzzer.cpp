// keldovar as a whole with the input as its answers on stdin: the dialogue, then the sign and
// its save in a directory of the run's own. Every run ends with a status and leaves no file
// but the saved sign. The input is cut so that a run stays a few milliseconds.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <set>
#include <string>

#include "app/keldovar.h"
#include "fuzz/work_directory.h"
#include "graphics/display/graphics_state.h"
#include "host/string_terminal.h"
#include "machine/machine.h"

namespace {

constexpr size_t kMaxInput = 1024;

// The files a run may leave: the sign in either of its forms.
const std::set<std::string> kSaved = {"KELDOVAR.BMP", "KELDOVAR.GET"};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string input(reinterpret_cast<const char*>(data), size < kMaxInput ? size : kMaxInput);
  pc::StringTerminal terminal(input);
  pc::HostServices host;
  host.terminal = &terminal;
  const std::filesystem::path& directory = vorpex_fuzz::WorkDirectory("dialogue");
  host.currentDirectory = directory;
  pc::Machine machine(std::move(host));
  vorpex::graphicsState = vorpex::GraphicsState{};
  const int status = keldovar::Run(machine);
  if (status < 0 || status > 255) __builtin_trap();
  for (const auto& entry : std::filesystem::directory_iterator(directory))
    if (kSaved.count(entry.path().filename().string()) == 0) {
      std::fprintf(stderr, "the run left %s behind\n", entry.path().c_str());
      std::abort();
    }
  return 0;
}
