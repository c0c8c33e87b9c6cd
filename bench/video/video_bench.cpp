// The floor under every drawing operation: bytes stored through a VESA window, BIOS pixel
// calls, BIOS text, and mode sets, on the default card (profile a) in mode 101h (640 x 480,
// 256 colours).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdint>

#include "host/string_terminal.h"
#include "machine/machine.h"
#include "machine/video/video_adapter.h"

namespace {

class Card {
 public:
  explicit Card(uint16_t mode) : machine_(Host(terminal_)) { call(0x4F02, mode); }
  pc::Machine& machine() { return machine_; }
  uint16_t call(uint16_t ax, uint16_t bx = 0, uint16_t cx = 0, uint16_t dx = 0) {
    pc::RegisterSet r;
    r.AX = ax;
    r.BX = bx;
    r.CX = cx;
    r.DX = dx;
    machine_.interrupt(0x10, r);
    return r.AX;
  }

 private:
  static pc::HostServices Host(pc::StringTerminal& terminal) {
    pc::HostServices host;
    host.terminal = &terminal;
    return host;
  }
  pc::StringTerminal terminal_;
  pc::Machine machine_;
};

constexpr uint32_t kScreenBytes = 640 * 480;
constexpr uint32_t kBank = 65536;

// One screenful of bytes stored at A000h bank by bank; with `move` the window is moved with
// 4F05h to each next 64 KiB bank first, as a top-to-bottom fill does; without, the same bytes go
// through the window left where it is: the byte path alone.
void StoreScreen(benchmark::State& state, bool move) {
  Card card(0x101);
  pc::Memory& memory = card.machine().memory();
  uint8_t colour = 0;
  for (auto _ : state) {
    for (uint32_t start = 0; start < kScreenBytes; start += kBank) {
      if (move) card.call(0x4F05, 0, 0, static_cast<uint16_t>(start / kBank));
      const uint32_t end = std::min(kScreenBytes - start, kBank);
      for (uint32_t offset = 0; offset < end; ++offset)
        memory.write8(pc::Memory::kVideoStart + offset, colour);
    }
    ++colour;
    benchmark::ClobberMemory();
  }
  state.SetItemsProcessed(state.iterations() * kScreenBytes);
  state.SetBytesProcessed(state.iterations() * kScreenBytes);
}

void BM_WindowStoreNoMove(benchmark::State& state) {
  StoreScreen(state, false);
}
BENCHMARK(BM_WindowStoreNoMove);

void BM_WindowStoreMovePer64K(benchmark::State& state) {
  StoreScreen(state, true);
}
BENCHMARK(BM_WindowStoreMovePer64K);

// A window move alone.
void BM_WindowMove(benchmark::State& state) {
  Card card(0x101);
  uint16_t bank = 0;
  for (auto _ : state) {
    card.call(0x4F05, 0, 0, bank);
    bank = static_cast<uint16_t>((bank + 1) & 3);
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_WindowMove);

// BIOS write pixel (0Ch) over the screen, through the interrupt dispatcher.
void BM_BiosWritePixel(benchmark::State& state) {
  Card card(0x101);
  uint16_t x = 0, y = 0;
  for (auto _ : state) {
    card.call(static_cast<uint16_t>(0x0C00 | (x & 0xFF)), 0, x, y);
    if (++x == 640) {
      x = 0;
      y = static_cast<uint16_t>((y + 1) % 480);
    }
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_BiosWritePixel);

// BIOS read pixel (0Dh).
void BM_BiosReadPixel(benchmark::State& state) {
  Card card(0x101);
  uint16_t x = 0, y = 0;
  uint32_t sum = 0;
  for (auto _ : state) {
    sum += card.call(0x0D00, 0, x, y) & 0xFF;
    if (++x == 640) {
      x = 0;
      y = static_cast<uint16_t>((y + 1) % 480);
    }
  }
  benchmark::DoNotOptimize(sum);
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_BiosReadPixel);

// BIOS write string (13h): a line of 80 characters drawn from the ROM font in a graphics mode.
void BM_BiosWriteString80(benchmark::State& state) {
  Card card(0x101);
  const uint16_t segment = card.machine().dataSegment();
  for (uint16_t i = 0; i < 80; ++i)
    card.machine().memory().write8(segment, i, static_cast<uint8_t>('A' + i % 26));
  for (auto _ : state) {
    pc::RegisterSet r;
    r.AX = 0x1300;  // AL = 0: one attribute, the cursor stays
    r.BX = 0x000F;
    r.CX = 80;
    r.ES = segment;
    card.machine().interrupt(0x10, r);
  }
  state.SetItemsProcessed(state.iterations() * 80);
}
BENCHMARK(BM_BiosWriteString80);

// A full mode set through 4F02h, which clears every page the mode has.
void BM_VesaModeSet(benchmark::State& state) {
  const auto mode = static_cast<uint16_t>(state.range(0));
  Card card(mode);
  for (auto _ : state) card.call(0x4F02, mode);
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_VesaModeSet)->Arg(0x101)->Arg(0x105)->Arg(0x013)->Arg(0x003);

// The same with bit 15 set: memory kept, so the set itself without the clear.
void BM_VesaModeSetNoClear(benchmark::State& state) {
  Card card(0x101);
  for (auto _ : state) card.call(0x4F02, 0x8101);
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_VesaModeSetNoClear);

}  // namespace
