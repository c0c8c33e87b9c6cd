// SDL2 software surfaces (8 bits a pixel) doing the work of the project's cases of the same
// name. SDL has no pixel, flood, text or circle calls: pixels go through the surface's pixel
// pointer and pitch, as SDL programs do, and only the cases SDL has a way for are here.
#include <SDL2/SDL.h>
#include <benchmark/benchmark.h>

#include <cstdint>

namespace {

struct Surface {
  SDL_Surface* s;
  Surface(int w, int h) : s(SDL_CreateRGBSurfaceWithFormat(0, w, h, 8, SDL_PIXELFORMAT_INDEX8)) {}
  ~Surface() { SDL_FreeSurface(s); }
  uint8_t* row(int y) const { return static_cast<uint8_t*>(s->pixels) + y * s->pitch; }
};

// SetPixelDirect: every pixel of 1024 x 768 stored through the pixel pointer and pitch.
void BM_SetPixelDirect(benchmark::State& state) {
  Surface screen(1024, 768);
  uint8_t color = 0;
  for (auto _ : state) {
    for (int y = 0; y < 768; ++y)
      for (int x = 0; x < 1024; ++x) screen.row(y)[x] = color;
    benchmark::DoNotOptimize(screen.s->pixels);
    color = static_cast<uint8_t>(color + 1);
  }
}

// ReadPixelDirect: every pixel of 1024 x 768 read through the pixel pointer and summed.
void BM_ReadPixelDirect(benchmark::State& state) {
  Surface screen(1024, 768);
  for (auto _ : state) {
    int sum = 0;
    for (int y = 0; y < 768; ++y)
      for (int x = 0; x < 1024; ++x) sum += screen.row(y)[x];
    benchmark::DoNotOptimize(sum);
  }
}

// FilledBox1024: SDL_FillRect over the whole 1024 x 768 surface, one colour a pass.
void BM_FilledBox1024(benchmark::State& state) {
  Surface screen(1024, 768);
  Uint32 color = 1;
  for (auto _ : state) {
    SDL_FillRect(screen.s, nullptr, color);
    color = color == 255 ? 1 : color + 1;
  }
}

}  // namespace

BENCHMARK(BM_SetPixelDirect)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReadPixelDirect)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FilledBox1024)->Unit(benchmark::kMicrosecond);
