// KELDOVAR, the sign maker: the whole program, run on a machine.
#pragma once

namespace pc {
class Machine;
}

namespace keldovar {

// Runs the program on the machine from its start to its end and returns the exit status.
// A stop from inside a service is reported on the terminal's error stream.
int Run(pc::Machine& machine);

}  // namespace keldovar
