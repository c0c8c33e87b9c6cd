// Start-of-program state for tests and for programs that run several sessions in one process.
#pragma once

namespace pc {
class Machine;
}

namespace vorpex {

// Resets the machine to its power-on state and zeroes graphicsState.
void ResetMachineAndState(pc::Machine& machine);

}  // namespace vorpex
