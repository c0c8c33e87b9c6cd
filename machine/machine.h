// The emulated PC: memory, the interrupt dispatcher and trace, the I/O ports, the devices and
// the host services they stand on. One object owns all machine state.
#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>

#include "host/environment.h"
#include "machine/dos/dos_services.h"
#include "machine/mouse/mouse_driver.h"
#include "machine/printer/printer_bios.h"
#include "machine/video/video_adapter.h"
#include "platform/core/block_allocator.h"
#include "platform/core/registers.h"
#include "platform/platform.h"
#include "platform/terminal.h"

namespace pc {

class Keyboard;
class MachineConsole;
class Cpu8086;
class FrontEnd;
enum class ScreenMoment : uint8_t;

// What the machine stands on in the host.
struct HostServices {
  Terminal* terminal = nullptr;  // not owned; required
  Environment environment;
  std::filesystem::path currentDirectory = ".";

  // This process's: the terminal given, the environment and the current directory.
  static HostServices OfProcess(Terminal& terminal);
};

class Machine {
 public:
  explicit Machine(HostServices host);
  ~Machine();
  Machine(const Machine&) = delete;
  Machine& operator=(const Machine&) = delete;

  // Power-on state: memory cleared, vectors and BIOS data laid out, every device reset, heaps
  // empty, trace off. Devices read their profiles from the environment here.
  void reset();

  // Raises software interrupt n with the registers in r; the service leaves its results in r.
  // With a front end attached, every kInterruptsPerLook-th one is also a kWorking moment.
  void interrupt(uint8_t n, RegisterSet& r) { detail::Serve(view_, n, r); }
  static constexpr uint32_t kInterruptsPerLook = detail::kInterruptsPerLook;

  uint8_t inPort(uint16_t port);
  void outPort(uint16_t port, uint8_t value);

  Memory& memory() { return view_.memory; }
  InterruptTrace& trace() { return view_.trace; }
  uint16_t dataSegment() const { return kDataSegment; }
  BlockAllocator& nearHeap() { return nearHeap_; }  // bytes of the data segment
  BlockAllocator& farHeap() { return farHeap_; }    // paragraphs
  // Bytes in the longest free run of the far heap: the free memory for arrays.
  uint32_t freeArrayBytes() const { return farHeap_.largestFree() * 16; }

  Terminal& terminal() { return *host_.terminal; }
  Environment& environment() { return host_.environment; }
  const std::filesystem::path& currentDirectory() const { return host_.currentDirectory; }

  VideoAdapter& video() { return *video_; }
  DosServices& dos() { return *dos_; }
  MouseDriver& mouse() { return *mouse_; }
  PrinterBios& printer() { return *printer_; }
  Keyboard& keyboard() { return *keyboard_; }
  MachineConsole& console() { return *console_; }
  Cpu8086& cpu() { return *cpu_; }

  // The front end that shows the screen and brings host input (not owned); null: headless.
  void attachFrontEnd(FrontEnd* frontEnd);
  FrontEnd* frontEnd() const { return frontEnd_; }
  // The devices call this at the moments a user would look at the screen.
  void showScreen(ScreenMoment moment) {
    if (frontEnd_) updateFrontEnd(moment);
  }
  // True when a front end supplies the keys (see FrontEnd::suppliesKeys).
  bool keysFromFrontEnd() const;

  // What the program's inline operations reach (platform/platform.h).
  detail::MachineView& view() { return view_; }

 private:
  void layOutVectors();
  void updateFrontEnd(ScreenMoment moment);

  HostServices host_;
  detail::MachineView view_;
  BlockAllocator nearHeap_;
  BlockAllocator farHeap_;
  std::unique_ptr<VideoAdapter> video_;
  std::unique_ptr<DosServices> dos_;
  std::unique_ptr<MouseDriver> mouse_;
  std::unique_ptr<PrinterBios> printer_;
  std::unique_ptr<Keyboard> keyboard_;
  std::unique_ptr<MachineConsole> console_;
  std::unique_ptr<Cpu8086> cpu_;
  FrontEnd* frontEnd_ = nullptr;
};

}  // namespace pc
