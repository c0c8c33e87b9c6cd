// Brings up the emulated PC and checks one interrupt round trip through the library's state.
#include <cstdio>

#include "graphics/vorpex.h"
#include "platform/host/string_terminal.h"
#include "platform/machine.h"

int main() {
  pc::StringTerminal terminal;
  pc::HostServices host;
  host.terminal = &terminal;
  pc::Machine machine(std::move(host));
  pc::MachineBinding binding(machine);
  vorpex::graphicsState.inRegs.AX = 0x1234;
  vorpex::Interrupt(0x60);
  if (vorpex::graphicsState.outRegs.AX != 0x1234) {
    std::fputs("interrupt round trip failed\n", stderr);
    return 1;
  }
  return 0;
}
