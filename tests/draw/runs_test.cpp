// Filled boxes, packed capture and packed put go through video memory a bank piece at a time;
// they must leave the same bytes, the same window moves and the same bank state as the
// pixel-by-pixel rule that the loops below spell out.
#include <gmock/gmock.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "graphics/display/graphics_state.h"
#include "graphics/display/pixels.h"
#include "graphics/draw/images.h"
#include "graphics/draw/lines.h"
#include "graphics/draw/viewport.h"
#include "tests/draw/draw_fixture.h"

namespace {

using testing_support::PixelBlock;
using testing_support::SamePixels;
using testing_support::ScreenPixels;

constexpr uint16_t kSegment = 0x2000;
constexpr uint32_t kBuffer = 0x20000;
constexpr int kLeft = 40, kTop = 90, kWidth = 500, kHeight = 30;  // crosses several banks

// What one run leaves behind.
struct Outcome {
  std::vector<std::pair<uint16_t, uint16_t>> windowMoves;  // BX, DX of each 4F05h
  PixelBlock screen;
  std::vector<uint8_t> buffer;
  int16_t writeBank, readBank;
};

class RunsTest : public testing_support::DrawTest, public testing::WithParamInterface<const char*> {
 protected:
  // Sets the mode on the profile, lays out a background and a buffer, runs the step.
  Outcome run(const std::function<void()>& step) {
    pc::Environment environment;
    environment.set("VORPEX_ADAPTER", GetParam());
    restart(environment);
    enterMode();
    EXPECT_NE(gs().directAccess, 0);
    vorpex::SetViewport(3, 60, 630, 400, 5, 0);
    for (int y = 0; y < kHeight + 20; ++y) {
      for (int x = 0; x < kWidth + 20; ++x) {
        machine().video().writePixel(0, static_cast<uint16_t>(kLeft - 10 + x),
                                     static_cast<uint16_t>(kTop - 10 + y),
                                     static_cast<uint8_t>(x * 7 + y * 3));
      }
    }
    std::vector<uint8_t> image = {0xA0, 0x0F, kHeight, 0};  // 500 x 8 bits, kHeight rows
    for (int i = 0; i < kWidth * kHeight; ++i) image.push_back(static_cast<uint8_t>(i * 13));
    pokeBytes(kBuffer, image);
    startTrace();
    step();
    Outcome o;
    for (const auto& r : machine().trace().records()) {
      if (r.number == 0x10 && r.in.AX == 0x4F05) o.windowMoves.push_back({r.in.BX, r.in.DX});
    }
    o.screen = ScreenPixels(0, 0, 640, 480);
    o.buffer = peekBytes(kBuffer, 4 + kWidth * kHeight);
    o.writeBank = gs().writeBank;
    o.readBank = gs().readBank;
    return o;
  }

  void expectSame(const Outcome& runs, const Outcome& rule) {
    EXPECT_FALSE(rule.windowMoves.empty());
    EXPECT_EQ(runs.windowMoves, rule.windowMoves);
    EXPECT_TRUE(SamePixels(runs.screen, rule.screen));
    EXPECT_EQ(runs.buffer, rule.buffer);
    EXPECT_EQ(runs.writeBank, rule.writeBank);
    EXPECT_EQ(runs.readBank, rule.readBank);
  }
};

// Viewport-relative corner of the test rectangle.
constexpr float kX = kLeft - 3, kY = kTop - 60;

TEST_P(RunsTest, FilledBoxAsThePixelRule) {
  const Outcome runs =
      run([] { vorpex::DrawLine(kX, kY, kX + kWidth - 1, kY + kHeight - 1, 300, "BF", -1); });
  const Outcome rule = run([] {
    const float x2 = kX + kWidth - 1, y2 = kY + kHeight - 1;
    for (float y = kY; y <= y2; ++y) vorpex::SetPixel(kX, y, 300);          // left, down
    for (float x = kX + 1; x <= x2; ++x) vorpex::SetPixel(x, y2, 300);      // bottom, right
    for (float y = y2 - 1; y >= kY; --y) vorpex::SetPixel(x2, y, 300);      // right, up
    for (float x = x2 - 1; x >= kX + 1; --x) vorpex::SetPixel(x, kY, 300);  // top, left
    for (int y = 1; y < kHeight - 1; ++y) {
      for (int x = 1; x < kWidth - 1; ++x) vorpex::SetPixel(kX + x, kY + y, 300);
    }
  });
  expectSame(runs, rule);
}

TEST_P(RunsTest, SolidVerticalLinePiledOnTheViewportEdgeAsThePixelRule) {
  // From below the viewport upwards: the points below it are piled on its bottom row.
  const Outcome runs = run([] { vorpex::DrawLine(kX, 500, kX, kY, 77, "", -1); });
  const Outcome rule = run([] {
    for (float y = 500; y >= kY; --y) vorpex::SetPixel(kX, y, 77);
  });
  expectSame(runs, rule);
}

TEST_P(RunsTest, CaptureAsThePixelRule) {
  const Outcome runs =
      run([] { vorpex::CaptureImage(kX, kY, kX + kWidth - 1, kY + kHeight - 1, kSegment, 0); });
  const Outcome rule = run([this] {
    std::vector<uint8_t> bytes = {0xA0, 0x0F, kHeight, 0};
    for (int y = 0; y < kHeight; ++y) {
      for (int x = 0; x < kWidth; ++x) {
        bytes.push_back(static_cast<uint8_t>(vorpex::ReadBankedPixel(kLeft + x, kTop + y)));
      }
    }
    pokeBytes(kBuffer, bytes);
  });
  expectSame(runs, rule);
}

TEST_P(RunsTest, PutAsThePixelRule) {
  struct Case {
    const char* action;
    int (*combine)(int stored, int screen);
  };
  const Case cases[] = {
      {"PSET", [](int stored, int) { return stored; }},
      {"PRESET", [](int stored, int) { return ~stored & 0xFF; }},
      {"XOR", [](int stored, int screen) { return stored ^ screen; }},
      {"AND", [](int stored, int screen) { return stored & screen; }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.action);
    const Outcome runs = run([&] { vorpex::PutImage(kX, kY, kSegment, 0, c.action); });
    const Outcome rule = run([&] {
      for (int y = 0; y < kHeight; ++y) {
        for (int x = 0; x < kWidth; ++x) {
          const int stored = machine().memory().read8(kBuffer + 4 + y * kWidth + x);
          const int screen = std::string(c.action) == "XOR" || std::string(c.action) == "AND"
                                 ? vorpex::ReadBankedPixel(kLeft + x, kTop + y)
                                 : 0;
          vorpex::SetPixel(kX + x, kY + y, static_cast<float>(c.combine(stored, screen)));
        }
      }
    });
    expectSame(runs, rule);
  }
}

// "a": one 64 KiB window for both; "b": window A reads, window B writes, 4 KiB granularity.
INSTANTIATE_TEST_SUITE_P(Profiles, RunsTest, testing::Values("a", "b"));

}  // namespace
