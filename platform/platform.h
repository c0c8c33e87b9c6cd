// The runtime seam: all that the program (the graphics library and the application) reaches of
// the emulated PC, on the machine bound to it. Software interrupts, bytes at segment:offset,
// I/O ports, far calls into machine code it has built and the interrupt trace, here; the host
// services a program of its time had (console, key poll, printer device, heaps, environment)
// in platform/host_services.h, and its file channel in platform/file_channel.h. The machine
// stays opaque: no device header is reached from the seam, and only the hosts that build a
// machine include its definition (machine/machine.h).
#pragma once

#include <bit>
#include <cstdint>
#include <cstring>
#include <initializer_list>
#include <stdexcept>

#include "platform/core/interrupt_trace.h"
#include "platform/core/memory.h"
#include "platform/core/memory_map.h"
#include "platform/core/pixel_run.h"
#include "platform/core/registers.h"

namespace pc {

class Machine;

// What int 33h functions 0004h (set the pointer) then 0003h (read it back) give at each
// position 0 ... limit along one axis, the other at 0: how many positions are read back as
// set, and the largest of them (0 when none is).
struct PointerProbe {
  int32_t count = 0;
  int32_t largest = 0;
};

namespace detail {

// The devices behind the interrupt vectors, opaque here.
struct Devices {
  void* video = nullptr;
  void* printer = nullptr;
  void* dos = nullptr;
  void* mouse = nullptr;
};

// Each service on its device; defined with the machine. Direct calls, not a table of function
// pointers: on every BIOS pixel an indirect call costs about 3% (bench/display).
void ServeVideoBios(void* video, RegisterSet& r);      // int 10h
void ServePrinterBios(void* printer, RegisterSet& r);  // int 17h
void ServeDos(void* dos, RegisterSet& r);              // int 21h
void ServeMouseDriver(void* mouse, RegisterSet& r);    // int 33h
// The video memory effect of a run of pixel calls, where the video BIOS has it at once.
bool StoreVideoPixels(void* video, const PixelRun& run, const uint8_t* colours, bool oneColour);
bool LoadVideoPixels(void* video, const PixelRun& run, uint8_t* out);

// The part of a machine that the inline operations below reach without a call: the memory,
// the trace and the devices behind the vectors. The machine owns one and lays it out.
struct MachineView {
  Memory memory;
  InterruptTrace trace;
  Devices devices;
  Machine* machine = nullptr;  // the owner
  bool watched = false;        // a front end is attached (Machine::attachFrontEnd)
  bool callsCounted = false;   // and its looks fall at fixed counts of calls (looksByCallCount)
  uint32_t untilLook = 0;      // interrupts before the front end's next kWorking moment
  // Moves whenever a video BIOS call may have changed what its video-state query answers (mode
  // or page); never the same number for two states, on any machine of the process.
  uint32_t videoStateGeneration = 0;
};

// While a front end is attached, every kInterruptsPerLook-th interrupt gives it a kWorking
// moment (LookWhileWorking), so that it can show a long drawing as it goes.
inline constexpr uint32_t kInterruptsPerLook = 256;
void LookWhileWorking(MachineView& view);

// A new videoStateGeneration for the view: its video state may have changed.
void MarkVideoStateChanged(MachineView& view);

extern MachineView* boundView;

inline MachineView& View() {
  if (!boundView) throw std::logic_error("no machine is bound to the program");
  return *boundView;
}

// The service behind vector n works on r.
inline void ServeVector(MachineView& view, uint8_t n, RegisterSet& r) {
  switch (n) {
    case 0x10: ServeVideoBios(view.devices.video, r); break;
    case 0x17: ServePrinterBios(view.devices.printer, r); break;
    case 0x21: ServeDos(view.devices.dos, r); break;
    case 0x33: ServeMouseDriver(view.devices.mouse, r); break;
    default: break;  // no service behind this vector: the IRET returns at once
  }
}

// Raises software interrupt n where it is seen: recorded while the trace is on, counted for
// an attached front end's looks.
void ServeSeen(MachineView& view, uint8_t n, RegisterSet& r);

// Whether every software interrupt raised on the view is seen: recorded by the trace, or
// counted for the looks of a front end that looks at fixed counts of calls. Where it is, no
// call may be left out. A front end that looks by its own clock sees states, never single
// calls: calls whose effect is known may then be left out, as in a headless run.
inline bool EveryCallIsSeen(const MachineView& view) {
  return view.trace.enabled() || view.callsCounted;
}

// Raises software interrupt n on the view's machine; the service leaves its results in r.
// Where no call is seen nothing is recorded, copied or counted, and nothing is left to do
// after the service: this is every pixel's path, and the service is its last call.
inline void Serve(MachineView& view, uint8_t n, RegisterSet& r) {
  if (view.trace.enabled() || view.watched) {
    ServeSeen(view, n, r);
  } else {
    ServeVector(view, n, r);
  }
}

}  // namespace detail

// The machine that the program runs on, as an opaque handle.
inline Machine& CurrentMachine() {
  return *detail::View().machine;
}

// Binds a machine for the lifetime of the object; bindings nest.
class MachineBinding {
 public:
  explicit MachineBinding(Machine& m);
  ~MachineBinding() {
    detail::boundView = previous_;
    Memory::forgetSharedWindow();
  }
  MachineBinding(const MachineBinding&) = delete;
  MachineBinding& operator=(const MachineBinding&) = delete;

 private:
  detail::MachineView* previous_;
};

// The program's data segment: its strings and the buffers it hands to services.
inline uint16_t DataSegment() {
  return kDataSegment;
}

// outRegs as a software interrupt receives them from inRegs: AX to DI as they are; FLAGS AND
// 0FD5h; DS and ES from inRegs, except that FFFFh leaves the program's data segment. AX to DX
// are copied one field at a time, as callers have just stored them so and a wide load of
// separately stored fields waits until the stores are done; BP to FLAGS, which callers seldom
// set just before, go as one 8-byte move with FLAGS masked in it.
inline void LoadRegisters(const RegisterSet& inRegs, RegisterSet& outRegs) {
  static_assert(std::endian::native == std::endian::little, "FLAGS is the top of BP to FLAGS");
  constexpr uint64_t kFlagsMask = uint64_t{0x0FD5} << 48 | 0xFFFF'FFFF'FFFF;
  uint64_t bpToFlags;
  std::memcpy(&bpToFlags, &inRegs.BP, sizeof bpToFlags);
  const uint16_t ds = inRegs.DS;
  const uint16_t es = inRegs.ES;
  outRegs.AX = inRegs.AX;
  outRegs.BX = inRegs.BX;
  outRegs.CX = inRegs.CX;
  outRegs.DX = inRegs.DX;
  bpToFlags &= kFlagsMask;
  std::memcpy(&outRegs.BP, &bpToFlags, sizeof bpToFlags);
  outRegs.DS = ds == 0xFFFF ? DataSegment() : ds;
  outRegs.ES = es == 0xFFFF ? DataSegment() : es;
}

// Raises software interrupt interruptNumber (its high byte must be 0) with the registers
// loaded from inRegs; all ten registers are stored into outRegs afterwards.
//
// Inline and without a record of its own: this is every BIOS pixel's path. The registers are
// loaded into outRegs and the service works on them there, so nothing is copied back.
inline void CallInterrupt(int16_t interruptNumber, const RegisterSet& inRegs,
                          RegisterSet& outRegs) {
  detail::MachineView& view = detail::View();
  LoadRegisters(inRegs, outRegs);
  detail::Serve(view, static_cast<uint8_t>(interruptNumber & 0xFF), outRegs);
}

// Whether every software interrupt the program raises is seen (detail::EveryCallIsSeen).
inline bool EveryCallIsSeen() {
  return detail::EveryCallIsSeen(detail::View());
}

// The probe of a mouse calibration, with the registers of inRegs: CX (horizontal) or DX takes
// each position, the other 0. inRegs, outRegs and the driver are left as its last call leaves
// them. Where no call is seen the driver answers the whole probe at once; else each call is
// made in turn.
PointerProbe ProbeMousePointer(bool horizontal, uint16_t limit, RegisterSet& inRegs,
                               RegisterSet& outRegs);

// Changes whenever the video BIOS may answer its video-state query (int 10h 0Fh) otherwise.
inline uint32_t VideoStateGeneration() {
  return detail::View().videoStateGeneration;
}

// Video memory as the run's int 10h 0Ch calls leave it, colour colours[i] (colours[0] for every
// pixel when oneColour) for pixel i, without making the calls: no register is touched, nothing
// is recorded or counted. Only where the video BIOS stores every pixel of the run at once (a
// packed mode, a good profile, every pixel on the page); false, with nothing done, otherwise.
// The caller leaves calls out only where none is seen (EveryCallIsSeen).
inline bool StoreVideoPixels(const PixelRun& run, const uint8_t* colours, bool oneColour) {
  return detail::StoreVideoPixels(detail::View().devices.video, run, colours, oneColour);
}
// out[i] as the run's 0Dh calls answer in AL, pixel i; the same terms as StoreVideoPixels.
inline bool LoadVideoPixels(const PixelRun& run, uint8_t* out) {
  return detail::LoadVideoPixels(detail::View().devices.video, run, out);
}

// The real-mode address space, for block copies and fills.
inline Memory& MachineMemory() {
  return detail::View().memory;
}
// The byte at segment:offset of a window segment of the bound machine's memory
// (Memory::writeWindow), through the shared write view where it shows the segment.
inline void WriteWindowByte(uint16_t segment, uint16_t offset, uint8_t value) {
  if (Memory::writeShared(segment, offset, value)) [[likely]]
    return;
  Memory& memory = MachineMemory();
  memory.writeWindow(segment, offset, value);
  memory.shareWriteWindow();
}
inline uint8_t PeekByte(uint16_t segment, uint16_t offset) {
  return MachineMemory().read8(segment, offset);
}
inline void PokeByte(uint16_t segment, uint16_t offset, uint8_t value) {
  MachineMemory().write8(segment, offset, value);
}

// The record of software interrupts, while it is enabled.
inline InterruptTrace& Trace() {
  return detail::View().trace;
}

uint8_t InPort(uint16_t port);
void OutPort(uint16_t port, uint8_t value);

// Calls the machine code at segment:offset with the 16-bit arguments pushed in order, as a
// compiled program calls a routine of its own; the registers as the routine left them.
RegisterSet CallFar(uint16_t segment, uint16_t offset, std::initializer_list<uint16_t> args);

// Power-on state of the machine: memory cleared, every device reset, heaps empty, trace off.
void ResetMachine(Machine& machine);

}  // namespace pc
