// The keldovar program: the sign maker on the emulated PC, with the host's terminal.
#include <csignal>
#include <cstdio>

#include "app/keldovar.h"
#include "frontend/front_end_choice.h"
#include "host/command_line.h"
#include "host/stdio_terminal.h"
#include "host/told_failures.h"
#include "machine/machine.h"
#include "platform/core/zeroed_buffer.h"

namespace {

constexpr const char* kHelp =
    "Usage: keldovar [OPTION]\n"
    "Makes a message sign: answer the questions, look at the sign, press a key to save it\n"
    "as KELDOVAR.BMP (any key) or KELDOVAR.GET (G) in the current directory.\n"
    "\n"
    "Options:\n"
    "  -h, --help     show this help and exit\n"
    "      --version  show the version and exit\n"
    "\n"
    "The program takes no other arguments; see README.md for the environment variables.\n";

}  // namespace

int main(int argc, char** argv) {
  const auto arguments = pc::ReadCommandLine({.program = "keldovar", .help = kHelp}, argc, argv);
  if (const int* status = std::get_if<int>(&arguments)) return *status;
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
    pc::ZeroedBuffer::LeaveMappingsToProcessEnd();  // the machine's memory goes with the process
    return status;
  });
}
