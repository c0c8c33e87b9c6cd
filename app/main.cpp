// The keldovar program: the sign maker on the emulated PC, with the host's terminal.
#include <csignal>
#include <cstdio>
#include <cstring>

#include "app/keldovar.h"
#include "frontend/front_end_choice.h"
#include "host/stdio_terminal.h"
#include "host/told_failures.h"
#include "machine/machine.h"

namespace {

constexpr const char* kUsage =
    "Usage: keldovar\n"
    "Makes a message sign: answer the questions, look at the sign, press a key to save it\n"
    "as KELDOVAR.BMP (any key) or KELDOVAR.GET (G) in the current directory.\n"
    "The program takes no other arguments; see README.md for the environment variables.\n";

}  // namespace

int main(int argc, char** argv) {
  if (argc > 1) {
    const bool help = std::strcmp(argv[1], "--help") == 0 || std::strcmp(argv[1], "-h") == 0;
    std::fputs(kUsage, help ? stdout : stderr);
    return help ? 0 : 2;
  }
  // A write beyond the file-size limit fails as a full disk instead of killing the program.
  std::signal(SIGXFSZ, SIG_IGN);
  pc::StdioTerminal terminal;
  return pc::RunTellingFailures("keldovar", [&] {
    pc::Machine machine(pc::HostServices::OfProcess(terminal));
    std::unique_ptr<pc::FrontEnd> frontEnd;
    try {
      frontEnd = pc::ChooseFrontEnd(machine, "keldovar");
    } catch (const pc::FrontEndError& e) {
      std::fprintf(stderr, "keldovar: %s\n", e.what());
      return 2;
    }
    machine.attachFrontEnd(frontEnd.get());
    const int status = keldovar::Run(machine);
    machine.attachFrontEnd(nullptr);
    return status;
  });
}
