// The platform operations the program calls: software interrupts, bytes at segment:offset,
// I/O ports. They act on the machine bound to the running program.
#pragma once

#include <cstdint>
#include <stdexcept>

#include "platform/core/registers.h"
#include "platform/machine.h"

namespace pc {

namespace detail {
extern Machine* boundMachine;
}

// The machine that the program runs on.
inline Machine& CurrentMachine() {
  if (!detail::boundMachine) throw std::logic_error("no machine is bound to the program");
  return *detail::boundMachine;
}

// Binds a machine for the lifetime of the object; bindings nest.
class MachineBinding {
 public:
  explicit MachineBinding(Machine& m) : previous_(detail::boundMachine) {
    detail::boundMachine = &m;
  }
  ~MachineBinding() { detail::boundMachine = previous_; }
  MachineBinding(const MachineBinding&) = delete;
  MachineBinding& operator=(const MachineBinding&) = delete;

 private:
  Machine* previous_;
};

// Raises software interrupt interruptNumber (its high byte must be 0). AX to DI are loaded from
// inRegs; FLAGS from inRegs.FLAGS AND 0FD5h; DS and ES from inRegs, except that FFFFh leaves
// the program's data segment. All ten registers are stored into outRegs afterwards.
//
// Inline and without a record of its own: this is every BIOS pixel's path. The registers are
// loaded into outRegs and the service works on them there, so nothing is copied back; they
// are copied one 16-bit field at a time, as the caller has just stored single fields and one
// wide load of the whole record would wait until those stores are done.
inline void CallInterrupt(int16_t interruptNumber, const RegisterSet& inRegs,
                          RegisterSet& outRegs) {
  Machine& machine = CurrentMachine();
  const uint16_t ds = inRegs.DS;
  const uint16_t es = inRegs.ES;
  outRegs.AX = inRegs.AX;
  outRegs.BX = inRegs.BX;
  outRegs.CX = inRegs.CX;
  outRegs.DX = inRegs.DX;
  outRegs.BP = inRegs.BP;
  outRegs.SI = inRegs.SI;
  outRegs.DI = inRegs.DI;
  outRegs.FLAGS = static_cast<uint16_t>(inRegs.FLAGS & 0x0FD5);
  outRegs.DS = ds == 0xFFFF ? machine.dataSegment() : ds;
  outRegs.ES = es == 0xFFFF ? machine.dataSegment() : es;
  machine.interrupt(static_cast<uint8_t>(interruptNumber & 0xFF), outRegs);
}

inline uint8_t PeekByte(uint16_t segment, uint16_t offset) {
  return CurrentMachine().memory().read8(segment, offset);
}
inline void PokeByte(uint16_t segment, uint16_t offset, uint8_t value) {
  CurrentMachine().memory().write8(segment, offset, value);
}
inline uint8_t InPort(uint16_t port) {
  return CurrentMachine().inPort(port);
}
inline void OutPort(uint16_t port, uint8_t value) {
  CurrentMachine().outPort(port, value);
}

}  // namespace pc
