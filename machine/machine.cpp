/*
 * Builds the emulated PC and ties its parts together: it owns the devices, resets them in order,
 * routes port access and calls the attached front end. Inline program operations work through
 * view_, which holds untyped device pointers; the functions in detail cast these back and forward
 * the call. The constructor fills that view before the first reset.
 */
#include "machine/machine.h"

#include <array>

#include "machine/console/machine_console.h"
#include "machine/cpu/cpu8086.h"
#include "machine/front_end.h"
#include "machine/keyboard/keyboard.h"

namespace pc {

namespace {
// The near heap leaves the first 256 bytes of the data segment unused, as a null guard.
constexpr uint32_t kNearHeapFirst = 0x100;
// 10000h - 100h = FF00h, or 65,280 bytes, so the heap ends with the segment.
constexpr uint32_t kNearHeapBytes = 0x10000 - kNearHeapFirst;
constexpr uint8_t kIret = 0xCF;
}  // namespace

// The pointer comes from view_.devices as void*, so the cast holds only while each entry there is
// filled with the matching device.
void detail::ServeVideoBios(void* video, RegisterSet& r) {
  static_cast<VideoAdapter*>(video)->serve(r);
}
bool detail::StoreVideoPixels(void* video, const PixelRun& run, const uint8_t* colours,
                              bool oneColour) {
  return static_cast<VideoAdapter*>(video)->storePixelRun(run, colours, oneColour);
}
bool detail::LoadVideoPixels(void* video, const PixelRun& run, uint8_t* out) {
  return static_cast<VideoAdapter*>(video)->loadPixelRun(run, out);
}
void detail::ServePrinterBios(void* printer, RegisterSet& r) {
  static_cast<PrinterBios*>(printer)->serve(r);
}
void detail::ServeDos(void* dos, RegisterSet& r) {
  static_cast<DosServices*>(dos)->serve(r);
}
void detail::ServeMouseDriver(void* mouse, RegisterSet& r) {
  static_cast<MouseDriver*>(mouse)->serve(r);
}

// The terminal is only pointed to, so it must outlive the machine built from this.
HostServices HostServices::OfProcess(Terminal& terminal) {
  HostServices host;
  host.terminal = &terminal;
  host.environment = Environment::FromProcess();
  host.currentDirectory = std::filesystem::current_path();
  return host;
}

// Devices receive *this while later members do not exist yet; work that needs the other devices
// belongs in reset(), which runs once all are built.
Machine::Machine(HostServices host)
    : host_(std::move(host)),
      nearHeap_(kNearHeapFirst, kNearHeapBytes),
      farHeap_(kFarHeapFirstSegment, kFarHeapEndSegment - kFarHeapFirstSegment),
      video_(std::make_unique<VideoAdapter>(*this)),
      dos_(std::make_unique<DosServices>(*this)),
      mouse_(std::make_unique<MouseDriver>(*this)),
      printer_(std::make_unique<PrinterBios>(*this)),
      keyboard_(std::make_unique<Keyboard>(*this)),
      console_(std::make_unique<MachineConsole>(*this)),
      cpu_(std::make_unique<Cpu8086>(*this)) {
  view_.machine = this;
  view_.devices = {video_.get(), printer_.get(), dos_.get(), mouse_.get()};
  reset();
}

// Defined here because the unique_ptr members need the complete device types. Members go in
// reverse order, so the keyboard can still reach the terminal through host_ when its destructor
// restores line mode.
Machine::~Machine() = default;

void Machine::reset() {
  view_.memory.reset();
  view_.trace.reset();
  nearHeap_.reset();
  farHeap_.reset();
  // Comes after memory is cleared and before the video reset, whose own vector 43h would otherwise
  // be overwritten.
  layOutVectors();
  video_->reset();
  dos_->reset();
  mouse_->reset();
  printer_->reset();
  keyboard_->reset();
  console_->reset();
  cpu_->reset();
  // Last, so that the front end connects to devices already reset.
  if (frontEnd_) frontEnd_->connect();
}

// Null detaches. The front end is not owned and must stay alive while attached.
void Machine::attachFrontEnd(FrontEnd* frontEnd) {
  frontEnd_ = frontEnd;
  view_.watched = frontEnd != nullptr;
  view_.callsCounted = frontEnd != nullptr && frontEnd->looksByCallCount();
  view_.untilLook = detail::kInterruptsPerLook;
  if (frontEnd_) frontEnd_->connect();
}

// Needs an attached front end; showScreen() checks for one first.
void Machine::updateFrontEnd(ScreenMoment moment) {
  frontEnd_->update(moment);
}

bool Machine::keysFromFrontEnd() const {
  return frontEnd_ && frontEnd_->suppliesKeys();
}

void detail::LookWhileWorking(MachineView& view) {
  // Restarted before the look, because update() may leave by throwing ProgramStop.
  view.untilLook = kInterruptsPerLook;
  view.machine->showScreen(ScreenMoment::kWorking);
}

// Every vector points at an IRET of its own in the system ROM (F000:n); the video adapter sets
// vector 43h to its font.
void Machine::layOutVectors() {
  std::array<uint8_t, 256> irets;
  irets.fill(kIret);
  view_.memory.writeRom(Linear(kSystemRomSegment, 0), irets.data(), irets.size());
  for (uint16_t n = 0; n < 256; ++n) {
    // Offset first, then segment: vector 21h has its offset 21h at address 84h and its segment at
    // 86h.
    view_.memory.write16(static_cast<uint32_t>(n) * 4, n);
    view_.memory.write16(static_cast<uint32_t>(n) * 4 + 2, kSystemRomSegment);
  }
}

// Ports outside the video range 3C0h-3DFh read as FFh, and writes to them are ignored.
uint8_t Machine::inPort(uint16_t port) {
  if (port >= 0x3C0 && port <= 0x3DF) return video_->inPort(port);
  return 0xFF;
}

void Machine::outPort(uint16_t port, uint8_t value) {
  if (port >= 0x3C0 && port <= 0x3DF) video_->outPort(port, value);
}

}  // namespace pc
