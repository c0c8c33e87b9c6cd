#include "platform/platform.h"

#include "machine/cpu/cpu8086.h"
#include "machine/machine.h"

namespace pc {

namespace detail {

MachineView* boundView = nullptr;

void MarkVideoStateChanged(MachineView& view) {
  static uint32_t lastGeneration = 0;
  view.videoStateGeneration = ++lastGeneration;
}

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
}

uint8_t InPort(uint16_t port) {
  return CurrentMachine().inPort(port);
}

void OutPort(uint16_t port, uint8_t value) {
  CurrentMachine().outPort(port, value);
}

RegisterSet CallFar(uint16_t segment, uint16_t offset, std::initializer_list<uint16_t> args) {
  return CurrentMachine().cpu().callFar(segment, offset, args);
}

void ResetMachine(Machine& machine) {
  machine.reset();
}

}  // namespace pc
