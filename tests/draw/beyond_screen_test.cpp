// Puts and captures that reach beyond the viewport, the screen or memory. A put does only the
// work that can show, and the screen must be what the pixel-by-pixel rule gives, computed here
// on a copy; a capture stops where memory ends.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "graphics/display/graphics_state.h"
#include "graphics/draw/bitmaps.h"
#include "graphics/draw/images.h"
#include "graphics/draw/viewport.h"
#include "tests/draw/draw_fixture.h"

namespace {

using testing_support::Access;
using testing_support::PixelBlock;
using testing_support::SamePixels;
using testing_support::ScreenPixels;

constexpr uint16_t kSegment = 0x2000;
constexpr uint32_t kBuffer = uint32_t{kSegment} << 4;  // its linear address
constexpr int kWidth = 640;
constexpr int kHeight = 480;

// The screen as the rule leaves it: each point combined with the screen at its unmoved place
// (0 off the screen), then moved onto the viewport while clipOff is 0, or left out when it
// falls off the screen with clipOff set.
class RuleScreen {
 public:
  explicit RuleScreen(const PixelBlock& start) : screen_(start) {}

  int read(int x, int y) const {
    return x < 0 || y < 0 || x >= kWidth || y >= kHeight ? 0 : screen_.at(x, y);
  }
  void write(int x, int y, int color) {
    const vorpex::GraphicsState& g = vorpex::graphicsState;
    if (g.clipOff == 0) {
      x = std::clamp(x, static_cast<int>(g.viewX1), static_cast<int>(g.viewX2));
      y = std::clamp(y, static_cast<int>(g.viewY1), static_cast<int>(g.viewY2));
    } else if (x < 0 || y < 0 || x >= kWidth || y >= kHeight) {
      return;
    }
    screen_.at(x, y) = color;
  }
  // One point of a put at viewport-relative (x, y): the stored value, how many bits it has.
  void put(int x, int y, int stored, const std::string& action, int mask) {
    const vorpex::GraphicsState& g = vorpex::graphicsState;
    const int ax = x + static_cast<int>(g.viewX1), ay = y + static_cast<int>(g.viewY1);
    const int screen = read(ax, ay);
    int v = stored;
    if (action == "PRESET") v = ~stored & mask;
    if (action == "XOR") v = screen ^ stored;
    if (action == "OR") v = screen | stored;
    if (action == "AND") v = screen & stored;
    write(ax, ay, v);
  }
  const PixelBlock& pixels() const { return screen_; }

 private:
  PixelBlock screen_;
};

// Deterministic bytes of no pattern.
std::vector<uint8_t> Noise(size_t count, uint32_t seed) {
  std::vector<uint8_t> bytes(count);
  for (uint8_t& b : bytes) {
    seed = seed * 1103515245u + 12345u;
    b = static_cast<uint8_t>(seed >> 16);
  }
  return bytes;
}

struct Placement {
  const char* name;
  float x, y;  // viewport-relative
  int width, height;
};

class BeyondScreenTest : public testing_support::DrawTest,
                         public testing::WithParamInterface<Access> {
 protected:
  // A screen of noise with a 40 x 30 viewport at (100, 50); clipOff as given.
  void start(float clipOff) {
    enterMode(GetParam());
    vorpex::SetViewport(100, 50, 139, 79, 0, 0);
    const std::vector<uint8_t> noise = Noise(kWidth * kHeight, 7);
    PixelBlock block{kWidth, kHeight, std::vector<int>(noise.begin(), noise.end())};
    paint(0, 0, block);
    gs().clipOff = clipOff;
  }

  // Puts of 2100 x 1000 points, more than go point by point in full: around the viewport, and
  // from before the screen to its far corner.
  static std::vector<Placement> Placements() {
    return {{"around the viewport", -10, -7, 2100, 1000},
            {"from before the screen", -1800, -700, 2100, 1000}};
  }
};

TEST_P(BeyondScreenTest, BitmapsGiveTheRuleAnywhere) {
  for (float clipOff : {0.0f, 1.0f})
    for (const Placement& p : Placements())
      for (const std::string action : {"PSET", "XOR"}) {
        start(clipOff);
        const int rowBytes = (p.width + 7) / 8;
        std::vector<uint8_t> buffer = {
            static_cast<uint8_t>(p.width & 0xFF), static_cast<uint8_t>(p.width >> 8),
            static_cast<uint8_t>(p.height & 0xFF), static_cast<uint8_t>(p.height >> 8)};
        const std::vector<uint8_t> bits =
            Noise(static_cast<size_t>(rowBytes) * static_cast<size_t>(p.height), 3);
        buffer.insert(buffer.end(), bits.begin(), bits.end());
        pokeBytes(kBuffer, buffer);
        RuleScreen rule(ScreenPixels(0, 0, kWidth, kHeight));
        const int ink = 12;
        const vorpex::GraphicsState& g = gs();
        for (int row = 0; row < p.height; ++row)
          for (int i = 0; i < p.width; ++i) {
            const int x = static_cast<int>(p.x + g.viewX1) + i;
            const int y = static_cast<int>(p.y + g.viewY1) + row;
            const int bit = (bits[(static_cast<size_t>(row) * static_cast<size_t>(rowBytes)) +
                                  static_cast<size_t>(i / 8)] >>
                             (7 - i % 8)) &
                            1;
            // A bitmap combines bits with "is the screen pixel set", then draws ink or 0.
            const int v = action == "XOR" ? (rule.read(x, y) != 0) ^ bit : bit;
            rule.write(x, y, v * ink);
          }
        vorpex::PutBitmap(p.x, p.y, ink, kSegment, 0, action);
        EXPECT_TRUE(SamePixels(ScreenPixels(0, 0, kWidth, kHeight), rule.pixels()))
            << p.name << ", " << action << ", clipOff " << clipOff;
      }
}

// The image lies at FFFF:0010, the 64 KiB above 1 MiB; its data runs on past the end of memory,
// where every byte reads as FFh.
TEST_P(BeyondScreenTest, ImagesGiveTheRuleAnywhere) {
  constexpr uint32_t kHigh = 0x100000;
  for (float clipOff : {0.0f, 1.0f})
    for (const Placement& p : Placements())
      for (const std::string action : {"PSET", "XOR"}) {
        start(clipOff);
        const int rowLength = 8 * p.width;
        std::vector<uint8_t> buffer = {
            static_cast<uint8_t>(rowLength & 0xFF), static_cast<uint8_t>(rowLength >> 8),
            static_cast<uint8_t>(p.height & 0xFF), static_cast<uint8_t>(p.height >> 8)};
        const std::vector<uint8_t> colors = Noise(60000, 5);
        buffer.insert(buffer.end(), colors.begin(), colors.end());
        pokeBytes(kHigh, buffer);
        RuleScreen rule(ScreenPixels(0, 0, kWidth, kHeight));
        const pc::Memory& memory = machine().memory();
        for (int row = 0; row < p.height; ++row)
          for (int i = 0; i < p.width; ++i)
            rule.put(static_cast<int>(p.x) + i, static_cast<int>(p.y) + row,
                     memory.read8(kHigh + 4 + static_cast<uint32_t>(row * p.width + i)), action,
                     0xFF);
        vorpex::PutImage(p.x, p.y, -1, 0x10, action);
        EXPECT_TRUE(SamePixels(ScreenPixels(0, 0, kWidth, kHeight), rule.pixels()))
            << p.name << ", " << action << ", clipOff " << clipOff;
      }
}

// The rectangle has 32001 rows; memory ends after its 100th.
TEST_P(BeyondScreenTest, ACaptureFillsMemoryToItsEndAndStops) {
  for (const bool bitmap : {false, true}) {
    start(0);
    gs().viewX1 = gs().viewY1 = 0;
    paint(639, 99, PixelBlock{1, 1, {0x2A}});
    paint(0, 100, PixelBlock{1, 1, {0x2B}});
    constexpr uint32_t kLast = pc::Memory::kSize - 1;
    if (bitmap) {
      // Rows of 80 bytes from FFFF:E0BC; the last byte of memory holds pixels 632 ... 639 of
      // row 99.
      vorpex::CaptureBitmap(0, 0, 639, 32000, -1, 0xE0BC);
      const PixelBlock row = ScreenPixels(632, 99, 8, 1);
      int expected = 0;
      for (int j = 0; j < 8; ++j) expected |= (row.at(j, 0) != 0 ? 1 : 0) << (7 - j);
      EXPECT_EQ(machine().memory().read8(kLast), expected);
    } else {
      vorpex::CaptureImage(0, 0, 639, 32000, -1, 0x05FC);
      EXPECT_EQ(machine().memory().read8(kLast), 0x2A);
    }
  }
}

INSTANTIATE_TEST_SUITE_P(BothWays, BeyondScreenTest,
                         testing::Values(Access::kDirect, Access::kBios),
                         [](const auto& info) { return testing_support::AccessName(info.param); });

}  // namespace
