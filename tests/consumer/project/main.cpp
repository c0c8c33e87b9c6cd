// Builds the emulated PC the way another project would, sets the 640 x 480 256-colour mode
// through the library, draws a box and reads its pixels back.
#include <cstdio>

#include "graphics/vorpex.h"
#include "host/string_terminal.h"
#include "machine/machine.h"

int main() {
  pc::StringTerminal terminal;
  pc::HostServices host;
  host.terminal = &terminal;
  pc::Machine machine(std::move(host));
  pc::MachineBinding binding(machine);
  vorpex::SetScreenMode(14, 15, 0, 0);
  vorpex::DrawLine(10, 20, 30, 40, 42, "BF", -1);
  vorpex::SetPixel(100, 200, 7);
  const int inside = vorpex::ReadPixel(20, 30);
  const int corner = vorpex::ReadPixel(30, 40);
  const int outside = vorpex::ReadPixel(31, 41);
  const int plotted = vorpex::ReadPixel(100, 200);
  if (inside != 42 || corner != 42 || outside != 0 || plotted != 7) {
    std::fprintf(stderr, "read back %d %d %d %d, wanted 42 42 0 7\n", inside, corner, outside,
                 plotted);
    return 1;
  }
  std::puts("drew and read back through the installed library");
  return 0;
}
