#include "platform/platform.h"

namespace pc {

namespace detail {
Machine* boundMachine = nullptr;
}

namespace {

// Register records are copied one 16-bit field at a time: their writers have just stored single
// fields, and one wide load of the whole record would wait until those stores are done.
void CopyRegisters(const volatile RegisterSet& from, RegisterSet& to) {
  to.AX = from.AX;
  to.BX = from.BX;
  to.CX = from.CX;
  to.DX = from.DX;
  to.BP = from.BP;
  to.SI = from.SI;
  to.DI = from.DI;
  to.FLAGS = from.FLAGS;
  to.DS = from.DS;
  to.ES = from.ES;
}

}  // namespace

void CallInterrupt(int16_t interruptNumber, const RegisterSet& inRegs, RegisterSet& outRegs) {
  Machine& machine = CurrentMachine();
  RegisterSet r;
  CopyRegisters(inRegs, r);
  r.FLAGS = static_cast<uint16_t>(r.FLAGS & 0x0FD5);
  if (r.DS == 0xFFFF) r.DS = machine.dataSegment();
  if (r.ES == 0xFFFF) r.ES = machine.dataSegment();
  machine.interrupt(static_cast<uint8_t>(interruptNumber & 0xFF), r);
  CopyRegisters(r, outRegs);
}

}  // namespace pc
