// Allegro 4 on 8-bit memory bitmaps doing the work of the project's cases of the same name in
// bench/display and bench/draw.
#include <allegro.h>
#include <benchmark/benchmark.h>

#include <string>

namespace {

// Allegro without a display: memory bitmaps only.
struct Library {
  Library() {
    install_allegro(SYSTEM_NONE, &errno, nullptr);
    set_color_depth(8);
  }
};
const Library library;

struct Bitmap {
  BITMAP* b;
  Bitmap(int w, int h) : b(create_bitmap_ex(8, w, h)) { clear_to_color(b, 0); }
  ~Bitmap() { destroy_bitmap(b); }
};

// SetPixelDirect: every pixel of 1024 x 768 set with putpixel, one colour a pass.
void BM_SetPixelDirect(benchmark::State& state) {
  Bitmap screen(1024, 768);
  int color = 0;
  for (auto _ : state) {
    for (int y = 0; y < 768; ++y)
      for (int x = 0; x < 1024; ++x) putpixel(screen.b, x, y, color);
    color = color == 255 ? 0 : color + 1;
  }
}

// ReadPixelDirect: every pixel of 1024 x 768 read with getpixel and summed.
void BM_ReadPixelDirect(benchmark::State& state) {
  Bitmap screen(1024, 768);
  for (auto _ : state) {
    int sum = 0;
    for (int y = 0; y < 768; ++y)
      for (int x = 0; x < 1024; ++x) sum += getpixel(screen.b, x, y);
    benchmark::DoNotOptimize(sum);
  }
}

// FilledBox1024: rectfill of the whole 1024 x 768 bitmap, one colour a pass.
void BM_FilledBox1024(benchmark::State& state) {
  Bitmap screen(1024, 768);
  int color = 1;
  for (auto _ : state) {
    rectfill(screen.b, 0, 0, 1023, 767, color);
    color = color == 255 ? 1 : color + 1;
  }
}

// CaptureAndXorPut800: blit of the 800 x 600 screen into an image, then the image drawn back
// as a translucent sprite through a colour map whose entries are the XOR of the two colours.
// (Colour 0 is a sprite's mask colour in Allegro and is skipped; the screen here is colour 7.)
void BM_CaptureAndXorPut800(benchmark::State& state) {
  Bitmap screen(800, 600);
  Bitmap image(800, 600);
  clear_to_color(screen.b, 7);
  static COLOR_MAP xorMap;
  for (int a = 0; a < PAL_SIZE; ++a)
    for (int b = 0; b < PAL_SIZE; ++b) xorMap.data[a][b] = static_cast<unsigned char>(a ^ b);
  color_map = &xorMap;
  for (auto _ : state) {
    blit(screen.b, image.b, 0, 0, 0, 0, 800, 600);
    draw_trans_sprite(screen.b, image.b, 0, 0);
  }
}

// FloodFill640: floodfill of an empty 640 x 480 bitmap from its middle; emptied untimed.
void BM_FloodFill640(benchmark::State& state) {
  Bitmap screen(640, 480);
  for (auto _ : state) {
    state.PauseTiming();
    clear_to_color(screen.b, 0);
    state.ResumeTiming();
    floodfill(screen.b, 320, 240, 9);
  }
}

// PrintText80: 80 characters with textout_ex, colour 15 on 0, on a 640 x 480 bitmap. Allegro's
// built-in font has 8 x 8 cells: half the pixels of the project's 8 x 16 cells.
void BM_PrintText80(benchmark::State& state) {
  Bitmap screen(640, 480);
  const std::string line = std::string(40, 'A') + std::string(40, 'z');
  for (auto _ : state) textout_ex(screen.b, font, line.c_str(), 0, 16, 15, 0);
}

// Circle300: circle of radius 300 at the middle of 1024 x 768 (a midpoint circle).
void BM_Circle300(benchmark::State& state) {
  Bitmap screen(1024, 768);
  for (auto _ : state) circle(screen.b, 512, 384, 300, 12);
}

}  // namespace

BENCHMARK(BM_SetPixelDirect)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReadPixelDirect)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FilledBox1024)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_CaptureAndXorPut800)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_FloodFill640)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PrintText80)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Circle300)->Unit(benchmark::kMicrosecond);
