// The pixel road over a whole 1024 x 768 screen, direct and through the BIOS, beside a floor
// loop that does only the road's own arithmetic and a byte store and one that only raises
// int 10h; and the mouse calibration.
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "graphics/display/graphics_state.h"
#include "graphics/display/interrupts.h"
#include "graphics/display/pixels.h"
#include "graphics/display/screen_mode.h"
#include "graphics/mouse/mouse_setup.h"
#include "host/string_terminal.h"
#include "machine/machine.h"
#include "platform/platform.h"

namespace {

constexpr int kWidth = 1024;
constexpr int kHeight = 768;

// A machine in library mode 18 (1024 x 768 x 256), direct or through the BIOS.
struct Screen {
  pc::StringTerminal terminal;
  std::unique_ptr<pc::Machine> machine;
  std::unique_ptr<pc::MachineBinding> binding;

  Screen(bool bios, const char* mouse = "none") {
    pc::HostServices host;
    host.terminal = &terminal;
    host.environment.set("VORPEX_MOUSE", mouse);
    machine = std::make_unique<pc::Machine>(std::move(host));
    binding = std::make_unique<pc::MachineBinding>(*machine);
    vorpex::graphicsState = vorpex::GraphicsState{};
    vorpex::graphicsState.forceBios = bios ? 1 : 0;
    vorpex::SetScreenMode(18, 15, 0, 0);
  }
};

void SetWholeScreen(benchmark::State& state, bool bios) {
  Screen screen(bios);
  if (vorpex::graphicsState.directAccess != (bios ? 0 : 1)) state.SkipWithError("wrong access");
  float color = 0;
  for (auto _ : state) {
    for (int y = 0; y < kHeight; ++y)
      for (int x = 0; x < kWidth; ++x)
        vorpex::SetPixel(static_cast<float>(x), static_cast<float>(y), color);
    color = color == 255 ? 0 : color + 1;
  }
  state.SetItemsProcessed(state.iterations() * kWidth * kHeight);
}

void ReadWholeScreen(benchmark::State& state, bool bios) {
  Screen screen(bios);
  if (vorpex::graphicsState.directAccess != (bios ? 0 : 1)) state.SkipWithError("wrong access");
  for (auto _ : state) {
    int32_t sum = 0;
    for (int y = 0; y < kHeight; ++y)
      for (int x = 0; x < kWidth; ++x)
        sum += vorpex::ReadPixel(static_cast<float>(x), static_cast<float>(y));
    benchmark::DoNotOptimize(sum);
  }
  state.SetItemsProcessed(state.iterations() * kWidth * kHeight);
}

void BM_SetPixelDirect(benchmark::State& state) {
  SetWholeScreen(state, false);
}
void BM_SetPixelBios(benchmark::State& state) {
  SetWholeScreen(state, true);
}
void BM_ReadPixelDirect(benchmark::State& state) {
  ReadWholeScreen(state, false);
}
void BM_ReadPixelBios(benchmark::State& state) {
  ReadWholeScreen(state, true);
}

// The road's own work without the machine: two roundings, address, bank, offset, one store.
void BM_SetPixelFloor(benchmark::State& state) {
  std::vector<uint8_t> flat(kWidth * kHeight);
  float vx = 0, vy = 0, mx = kWidth - 1;
  int32_t size = 65536;
  uint8_t color = 0;
  for (auto _ : state) {
    // Unknown to the compiler, as the graphics state is to the road.
    benchmark::DoNotOptimize(vx);
    benchmark::DoNotOptimize(vy);
    benchmark::DoNotOptimize(mx);
    benchmark::DoNotOptimize(size);
    for (int y = 0; y < kHeight; ++y) {
      for (int x = 0; x < kWidth; ++x) {
        const int32_t ax = pc::ToInt32(static_cast<float>(x) + vx);
        const int32_t ay = pc::ToInt32(static_cast<float>(y) + vy);
        const int32_t address =
            pc::ToInt32((mx + 1.0f) * static_cast<float>(ay) + static_cast<float>(ax));
        const int32_t bank = address / size;
        const int32_t offset = address % size;
        flat[static_cast<std::size_t>(bank) * size + offset] = color;
      }
    }
    benchmark::ClobberMemory();
    ++color;
  }
  state.SetItemsProcessed(state.iterations() * kWidth * kHeight);
}

// The floor under every BIOS pixel: int 10h raised once a pixel with the registers SetPixel
// loads, for a function the video BIOS does not have, so that only the register load and the
// dispatch to the service and back are paid.
void BM_RaiseInt10Floor(benchmark::State& state) {
  Screen screen(true);
  vorpex::GraphicsState& g = vorpex::graphicsState;
  for (auto _ : state) {
    for (int y = 0; y < kHeight; ++y) {
      for (int x = 0; x < kWidth; ++x) {
        g.inRegs.AX = 0xFF00;
        g.inRegs.BX = 0;
        g.inRegs.CX = static_cast<uint16_t>(x);
        g.inRegs.DX = static_cast<uint16_t>(y);
        vorpex::Interrupt(0x10);
      }
    }
    benchmark::ClobberMemory();
  }
  state.SetItemsProcessed(state.iterations() * kWidth * kHeight);
}

void BM_MouseCalibrate(benchmark::State& state) {
  Screen screen(false, "standard");
  for (auto _ : state) vorpex::MouseCalibrate();
  state.SetItemsProcessed(state.iterations() * 2 * (8001 + 5001));
}

BENCHMARK(BM_SetPixelFloor)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SetPixelDirect)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SetPixelBios)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReadPixelDirect)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReadPixelBios)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RaiseInt10Floor)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_MouseCalibrate)->Unit(benchmark::kMicrosecond);

}  // namespace
