// libgd palette images doing the work of the project's cases of the same name. gd has no XOR
// put, so the capture and put is not here.
#include <benchmark/benchmark.h>
#include <gd.h>
#include <gdfontl.h>

#include <string>

namespace {

// A palette image of 256 allocated colours, all 0.
struct Image {
  gdImagePtr im;
  Image(int w, int h) : im(gdImageCreate(w, h)) {
    for (int i = 0; i < 256; ++i) gdImageColorAllocate(im, i, i, i);
  }
  ~Image() { gdImageDestroy(im); }
};

// SetPixelDirect: every pixel of 1024 x 768 set with gdImageSetPixel, one colour a pass.
void BM_SetPixelDirect(benchmark::State& state) {
  Image screen(1024, 768);
  int color = 0;
  for (auto _ : state) {
    for (int y = 0; y < 768; ++y)
      for (int x = 0; x < 1024; ++x) gdImageSetPixel(screen.im, x, y, color);
    color = color == 255 ? 0 : color + 1;
  }
}

// ReadPixelDirect: every pixel of 1024 x 768 read with gdImageGetPixel and summed.
void BM_ReadPixelDirect(benchmark::State& state) {
  Image screen(1024, 768);
  for (auto _ : state) {
    int sum = 0;
    for (int y = 0; y < 768; ++y)
      for (int x = 0; x < 1024; ++x) sum += gdImageGetPixel(screen.im, x, y);
    benchmark::DoNotOptimize(sum);
  }
}

// FilledBox1024: gdImageFilledRectangle over the whole 1024 x 768 image.
void BM_FilledBox1024(benchmark::State& state) {
  Image screen(1024, 768);
  int color = 1;
  for (auto _ : state) {
    gdImageFilledRectangle(screen.im, 0, 0, 1023, 767, color);
    color = color == 255 ? 1 : color + 1;
  }
}

// FloodFill640: gdImageFill of an empty 640 x 480 image from its middle; emptied untimed.
void BM_FloodFill640(benchmark::State& state) {
  Image screen(640, 480);
  for (auto _ : state) {
    state.PauseTiming();
    gdImageFilledRectangle(screen.im, 0, 0, 639, 479, 0);
    state.ResumeTiming();
    gdImageFill(screen.im, 320, 240, 9);
  }
}

// PrintText80: 80 characters of gd's large font (8 x 16 cells) with gdImageString.
void BM_PrintText80(benchmark::State& state) {
  Image screen(640, 480);
  std::string line = std::string(40, 'A') + std::string(40, 'z');
  for (auto _ : state)
    gdImageString(screen.im, gdFontGetLarge(), 0, 16, reinterpret_cast<unsigned char*>(line.data()),
                  15);
}

// Circle300: gdImageArc from 0 to 360 degrees, radius 300, at the middle of 1024 x 768.
void BM_Circle300(benchmark::State& state) {
  Image screen(1024, 768);
  for (auto _ : state) gdImageArc(screen.im, 512, 384, 600, 600, 0, 360, 12);
}

}  // namespace

BENCHMARK(BM_SetPixelDirect)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReadPixelDirect)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FilledBox1024)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_FloodFill640)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PrintText80)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Circle300)->Unit(benchmark::kMicrosecond);
