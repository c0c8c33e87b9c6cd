// What the front-end moments cost the machine: a mouse driver call, a pixel through the video
// BIOS (an interrupt that is no moment of its own, but counts towards the moments of a long
// drawing) and a mode set, headless and with a front end attached that does nothing.
#include <benchmark/benchmark.h>

#include "host/string_terminal.h"
#include "machine/front_end.h"
#include "machine/machine.h"
#include "machine/video/video_adapter.h"

namespace {

class IdleFrontEnd : public pc::FrontEnd {
 public:
  void connect() override {}
  void update(pc::ScreenMoment) override { benchmark::ClobberMemory(); }
  bool suppliesKeys() const override { return false; }
  void programEnded() override {}
};

struct BenchMachine {
  explicit BenchMachine(bool withFrontEnd) : machine(Host(terminal)) {
    if (withFrontEnd) machine.attachFrontEnd(&frontEnd);
  }
  static pc::HostServices Host(pc::StringTerminal& t) {
    pc::HostServices host;
    host.terminal = &t;
    return host;
  }
  pc::StringTerminal terminal;
  IdleFrontEnd frontEnd;
  pc::Machine machine;
};

// Int 33h function 0003h (pointer position and buttons), the call a picking loop makes most.
void BM_MouseStatusCall(benchmark::State& state) {
  BenchMachine b(state.range(0) != 0);
  for (auto _ : state) {
    pc::RegisterSet r;
    r.AX = 0x0003;
    b.machine.interrupt(0x33, r);
    benchmark::DoNotOptimize(r);
  }
}
BENCHMARK(BM_MouseStatusCall)->ArgName("frontEnd")->Arg(0)->Arg(1);

// Int 10h function 0Ch (write pixel), every pixel's path in modes drawn through the BIOS.
void BM_BiosPixelWrite(benchmark::State& state) {
  BenchMachine b(state.range(0) != 0);
  b.machine.video().setMode(0x13, true);
  uint16_t x = 0;
  for (auto _ : state) {
    pc::RegisterSet r;
    r.AX = 0x0C0F;
    r.CX = x;
    r.DX = 100;
    x = static_cast<uint16_t>(x == 319 ? 0 : x + 1);
    b.machine.interrupt(0x10, r);
    benchmark::DoNotOptimize(r);
  }
}
BENCHMARK(BM_BiosPixelWrite)->ArgName("frontEnd")->Arg(0)->Arg(1);

// A BIOS mode set of mode 13h.
void BM_ModeSet(benchmark::State& state) {
  BenchMachine b(state.range(0) != 0);
  for (auto _ : state) benchmark::DoNotOptimize(b.machine.video().setMode(0x13, true));
}
BENCHMARK(BM_ModeSet)->ArgName("frontEnd")->Arg(0)->Arg(1);

}  // namespace
