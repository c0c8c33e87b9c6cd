/*
 * Passes port access, far calls and interrupt service on to the machine that is bound at the
 * moment. A MachineBinding makes a machine's view the current one, and the port and far-call
 * functions look the machine up anew on each call.
 */
#include "platform/platform.h"

#include "machine/cpu/cpu8086.h"
#include "machine/machine.h"

namespace pc {

namespace detail {

MachineView* boundView = nullptr;

// One counter serves all views and is raised before use, so the first mark is 1 and two views do
// not share a number until 32 bits wrap.
void MarkVideoStateChanged(MachineView& view) {
  static uint32_t lastGeneration = 0;
  view.videoStateGeneration = ++lastGeneration;
}

// The trace copies the registers before ServeVector, which works on them in place. The countdown
// to the next look runs only for a watched view.
void ServeSeen(MachineView& view, uint8_t n, RegisterSet& r) {
  if (view.trace.enabled()) {
    InterruptRecord record;
    record.number = n;
    record.in = r;
    ServeVector(view, n, r);
    record.out = r;
    view.trace.record(record);
  } else {
    ServeVector(view, n, r);
  }
  if (view.watched && --view.untilLook == 0) LookWhileWorking(view);
}

}  // namespace detail

MachineBinding::MachineBinding(Machine& m) : previous_(detail::boundView) {
  detail::boundView = &m.view();
  Memory::forgetSharedWindow();
}

uint8_t InPort(uint16_t port) {
  return CurrentMachine().inPort(port);
}

void OutPort(uint16_t port, uint8_t value) {
  CurrentMachine().outPort(port, value);
}

// Counts the positions from 0 to limit that the driver gives back unchanged. If it rounds down to
// multiples of 8 and limit is 639, count is 80 and largest is 632. The shortcut first loads the
// registers as the last read would have them; if it declines, the loop makes the calls one by one.
PointerProbe ProbeMousePointer(bool horizontal, uint16_t limit, RegisterSet& inRegs,
                               RegisterSet& outRegs) {
  inRegs.CX = 0;
  inRegs.DX = 0;
  uint16_t& moving = horizontal ? inRegs.CX : inRegs.DX;
  PointerProbe probe;
  if (!EveryCallIsSeen()) {
    moving = limit;
    inRegs.AX = 0x0003;
    LoadRegisters(inRegs, outRegs);
    if (CurrentMachine().mouse().probePointer(horizontal, limit, outRegs, probe)) return probe;
  }
  const uint16_t& answer = horizontal ? outRegs.CX : outRegs.DX;
  // The 32-bit counter lets the loop end when limit is FFFFh.
  for (uint32_t i = 0; i <= limit; ++i) {
    moving = static_cast<uint16_t>(i);
    inRegs.AX = 0x0004;
    CallInterrupt(0x33, inRegs, outRegs);
    inRegs.AX = 0x0003;
    CallInterrupt(0x33, inRegs, outRegs);
    if (answer == moving) {
      ++probe.count;
      probe.largest = static_cast<int32_t>(i);
    }
  }
  return probe;
}

RegisterSet CallFar(uint16_t segment, uint16_t offset, std::initializer_list<uint16_t> args) {
  return CurrentMachine().cpu().callFar(segment, offset, args);
}

void ResetMachine(Machine& machine) {
  machine.reset();
}

}  // namespace pc
