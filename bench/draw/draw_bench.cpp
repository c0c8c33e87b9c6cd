// Drawing operations with direct access, each beside a floor: a plain loop over a flat byte
// array that does the same pixel work (the same pixels stored, read or combined); the box and
// the capture and put also through the BIOS, a 0Ch or 0Dh call a pixel.
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "graphics/display/graphics_state.h"
#include "graphics/display/screen_mode.h"
#include "graphics/draw/circles.h"
#include "graphics/draw/flood_fill.h"
#include "graphics/draw/images.h"
#include "graphics/draw/lines.h"
#include "graphics/text/text_output.h"
#include "host/string_terminal.h"
#include "machine/machine.h"
#include "platform/platform.h"

namespace {

// A machine in a 256-colour library mode with direct access, or through the BIOS.
struct Screen {
  // The machine is handed a pointer to this terminal, so it is declared first and destroyed last.
  pc::StringTerminal terminal;
  std::unique_ptr<pc::Machine> machine;
  // Built on the machine above it; reverse destruction order ends the binding before the machine
  // goes.
  std::unique_ptr<pc::MachineBinding> binding;

  Screen(benchmark::State& state, float mode, bool bios = false) {
    pc::HostServices host;
    host.terminal = &terminal;
    host.environment.set("VORPEX_MOUSE", "none");
    machine = std::make_unique<pc::Machine>(std::move(host));
    binding = std::make_unique<pc::MachineBinding>(*machine);
    // The graphics state is global and outlives each benchmark, so it starts afresh here.
    // forceBios has to come after this reset, which would overwrite it, and before the mode set.
    vorpex::graphicsState = vorpex::GraphicsState{};
    vorpex::graphicsState.forceBios = bios ? 1 : 0;
    vorpex::SetScreenMode(mode, 15, 0, 0);
    // Guards against timing the wrong path: with bios true and directAccess 1, false != true
    // reports the error, and the timed loop then runs no iterations.
    if ((vorpex::graphicsState.directAccess == 0) != bios) state.SkipWithError("wrong access");
  }
};

// A full-screen filled box at 1024 x 768.
void FilledBox1024(benchmark::State& state, bool bios) {
  Screen screen(state, 18, bios);
  float color = 1;
  for (auto _ : state) {
    // Both corners are inclusive, so 0..1023 by 0..767 is the 1024 x 768 pixels counted below.
    vorpex::DrawLine(0, 0, 1023, 767, color, "BF", -1);
    // Cycles through 1..255 and skips 0, so consecutive fills always differ in colour.
    color = color == 255 ? 1 : color + 1;
  }
  state.SetItemsProcessed(state.iterations() * 1024 * 768);
}
void BM_FilledBox1024(benchmark::State& state) {
  FilledBox1024(state, false);
}
void BM_FilledBox1024Bios(benchmark::State& state) {
  FilledBox1024(state, true);
}
void BM_FilledBox1024Floor(benchmark::State& state) {
  std::vector<uint8_t> screen(1024 * 768);
  uint8_t* const flat = screen.data();
  uint8_t color = 1;
  for (auto _ : state) {
    for (int y = 0; y < 768; ++y)
      for (int x = 0; x < 1024; ++x) flat[y * 1024 + x] = color;
    // Lets the array's address escape, so the compiler must keep stores that nothing here reads
    // back.
    benchmark::DoNotOptimize(flat);
    color = color == 255 ? 1 : color + 1;
  }
  state.SetItemsProcessed(state.iterations() * 1024 * 768);
}

// Capture of a full 800 x 600 screen into the far heap, then its XOR put back.
void CaptureAndXorPut800(benchmark::State& state, bool bios) {
  Screen screen(state, 16, bios);
  vorpex::DrawLine(0, 0, 799, 599, 7, "BF", -1);
  for (auto _ : state) {
    // Capture and put must name the same segment and offset. Segment 0x2000 starts at byte 131072,
    // and 480000 one-byte pixels from there end near 611000, below the 640 KiB line at 655360.
    vorpex::CaptureImage(0, 0, 799, 599, 0x2000, 0);
    vorpex::PutImage(0, 0, 0x2000, 0, "XOR");
  }
  // One item is a pixel both captured and put back, not two separate operations.
  state.SetItemsProcessed(state.iterations() * 800 * 600);
}
void BM_CaptureAndXorPut800(benchmark::State& state) {
  CaptureAndXorPut800(state, false);
}
void BM_CaptureAndXorPut800Bios(benchmark::State& state) {
  CaptureAndXorPut800(state, true);
}
void BM_CaptureAndXorPut800Floor(benchmark::State& state) {
  std::vector<uint8_t> screen(800 * 600, 7);
  std::vector<uint8_t> image(800 * 600);
  uint8_t* const flat = screen.data();
  uint8_t* const buffer = image.data();
  for (auto _ : state) {
    for (int y = 0; y < 600; ++y)
      for (int x = 0; x < 800; ++x) buffer[y * 800 + x] = flat[y * 800 + x];
    // A separate pass, because the whole capture ends before the put begins. The first iteration
    // leaves 7 ^ 7 = 0 everywhere; later ones combine zeros with the same number of loads and
    // stores.
    for (int y = 0; y < 600; ++y)
      for (int x = 0; x < 800; ++x) flat[y * 800 + x] ^= buffer[y * 800 + x];
    benchmark::DoNotOptimize(flat);
    benchmark::DoNotOptimize(buffer);
  }
  state.SetItemsProcessed(state.iterations() * 800 * 600);
}

// Flood fill of an empty 640 x 480 screen from its middle; the screen is emptied untimed.
void BM_FloodFill640(benchmark::State& state) {
  Screen screen(state, 14);
  for (auto _ : state) {
    state.PauseTiming();
    // The previous fill left its colour behind, so the area has to be blank again before the next
    // one is timed.
    vorpex::DrawLine(0, 0, 639, 479, 0, "BF", -1);
    state.ResumeTiming();
    vorpex::FloodFill(320, 240, 9, -1);
  }
  state.SetItemsProcessed(state.iterations() * 640 * 480);
}
void BM_FloodFill640Floor(benchmark::State& state) {
  std::vector<uint8_t> screen(640 * 480);
  uint8_t* const flat = screen.data();
  for (auto _ : state) {
    state.PauseTiming();
    std::memset(flat, 0, screen.size());
    state.ResumeTiming();
    // Tests each pixel before storing, but does no search for neighbours. Without the memset, only
    // the first iteration would store, since every byte would then already be 9.
    for (int y = 0; y < 480; ++y)
      for (int x = 0; x < 640; ++x)
        if (flat[y * 640 + x] == 0) flat[y * 640 + x] = 9;
    benchmark::DoNotOptimize(flat);
  }
  state.SetItemsProcessed(state.iterations() * 640 * 480);
}

// 80 characters of 8 x 16 at 640 x 480.
const std::string kLine = std::string(40, 'A') + std::string(40, 'z') + ";";

void BM_PrintText80(benchmark::State& state) {
  Screen screen(state, 14);
  for (auto _ : state) {
    // Printing moves the cursor, so it returns to the top-left cell to make each iteration draw
    // the same 80 cells.
    vorpex::graphicsState.cursorRow = 1;
    vorpex::graphicsState.cursorCol = 1;
    vorpex::PrintText(kLine);
  }
  // Counts characters shown; the closing ";" of kLine is a separator and is not drawn.
  state.SetItemsProcessed(state.iterations() * 80);
}
void BM_PrintText80Floor(benchmark::State& state) {
  std::vector<uint8_t> font(256 * 16);
  // A made-up font with mixed set and clear bits, so no machine is needed. Row 0 of 'A' is byte 65
  // * 16 = 1040, which holds 1040 * 37 mod 256 = 80.
  for (size_t i = 0; i < font.size(); ++i) font[i] = static_cast<uint8_t>(i * 37);
  std::vector<uint8_t> screen(640 * 480);
  uint8_t* const flat = screen.data();
  for (auto _ : state) {
    // Stops at 80, just before the ";" at index 80.
    for (int c = 0; c < 80; ++c) {
      const auto code = static_cast<uint8_t>(kLine[static_cast<size_t>(c)]);
      for (int row = 0; row < 16; ++row) {
        const uint8_t bits = font[size_t{code} * 16 + static_cast<size_t>(row)];
        // The highest bit is the leftmost pixel: 80 is 01010000, which lights columns 1 and 3.
        // Clear bits store 0 too, so each character costs 128 stores.
        for (int bit = 0; bit < 8; ++bit)
          flat[row * 640 + c * 8 + bit] = (bits >> (7 - bit)) & 1 ? 15 : 0;
      }
    }
    benchmark::DoNotOptimize(flat);
  }
  state.SetItemsProcessed(state.iterations() * 80);
}

// A full circle of radius 300 at 1024 x 768: 2829 points on 2008 distinct pixels, each a
// cosine and sine (turned from the C library's) and, unless it lands on the pixel of the point
// before, a store: 2009 stores, against about 1700 pixels of Allegro's midpoint circle.
void BM_Circle300(benchmark::State& state) {
  Screen screen(state, 18);
  for (auto _ : state) vorpex::DrawCircle(512, 384, 300, 12, 0, 0, 1);
}
void BM_Circle300Floor(benchmark::State& state) {
  std::vector<uint8_t> screen(1024 * 768);
  uint8_t* const flat = screen.data();
  const double pi = 4 * std::atan(1.0);
  // For radius 300, 2 * pi * 1.5 * 300 is about 2827.43; adding 0.501 and rounding gives 2828, and
  // one more makes 2829 points.
  const int count = static_cast<int>(std::lrint(2 * pi * 1.5 * 300 + 0.501)) + 1;
  // Divides by the 2828 gaps rather than the points, so the last point comes round to the first.
  const double step = 2 * pi / (count - 1);
  for (auto _ : state) {
    for (int i = 0; i < count; ++i) {
      const double a = i * step;
      const long x = std::lrint(std::cos(a) * 300 + 512);
      // Subtracts the sine because rows grow downwards. x stays within 212..812 and y within
      // 84..684, so the store needs no bounds check.
      const long y = std::lrint(384 - std::sin(a) * 300);
      flat[y * 1024 + x] = 12;
    }
    benchmark::DoNotOptimize(flat);
  }
}

// Operations and their floors share one unit, so their times can be compared directly.
BENCHMARK(BM_FilledBox1024)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_FilledBox1024Bios)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_FilledBox1024Floor)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_CaptureAndXorPut800)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_CaptureAndXorPut800Bios)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_CaptureAndXorPut800Floor)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_FloodFill640)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_FloodFill640Floor)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PrintText80)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PrintText80Floor)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Circle300)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Circle300Floor)->Unit(benchmark::kMicrosecond);

}  // namespace
