#include "platform/platform.h"

namespace pc {

namespace detail {
Machine* boundMachine = nullptr;
}

void CallInterrupt(int16_t interruptNumber, const RegisterSet& inRegs, RegisterSet& outRegs) {
  Machine& machine = CurrentMachine();
  RegisterSet r = inRegs;
  r.FLAGS = static_cast<uint16_t>(inRegs.FLAGS & 0x0FD5);
  if (inRegs.DS == 0xFFFF) r.DS = machine.dataSegment();
  if (inRegs.ES == 0xFFFF) r.ES = machine.dataSegment();
  machine.interrupt(static_cast<uint8_t>(interruptNumber & 0xFF), r);
  outRegs = r;
}

}  // namespace pc
