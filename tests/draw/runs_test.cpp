// Filled boxes, solid lines, packed capture and packed put go through the pixel road's runs,
// which take video memory a bank piece at a time where that gives what point by point gives;
// they must leave the same bytes, the same interrupt calls (window moves and BIOS pixel calls,
// in order, with their registers) and the same bank state as the pixel-by-pixel rule that the
// loops below spell out, whichever way the road chose. Where calls may go in another order
// (nothing sees them), a traced or a watched run must still see them in the rule's order.
#include <gmock/gmock.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "graphics/display/graphics_state.h"
#include "graphics/display/pixels.h"
#include "graphics/draw/circles.h"
#include "graphics/draw/images.h"
#include "graphics/draw/lines.h"
#include "graphics/draw/pixel_runs.h"
#include "graphics/draw/screen_read.h"
#include "graphics/draw/viewport.h"
#include "machine/front_end.h"
#include "platform/core/convert.h"
#include "tests/draw/draw_fixture.h"

namespace {

using testing_support::Access;
using testing_support::PixelBlock;
using testing_support::SamePixels;
using testing_support::ScreenPixels;

constexpr uint16_t kSegment = 0x2000;
constexpr uint32_t kBuffer = 0x20000;
constexpr int kLeft = 40, kTop = 90, kWidth = 500, kHeight = 30;  // crosses several banks

// One interrupt call as the trace shows it.
struct Call {
  uint8_t number;
  pc::RegisterSet in, out;
  friend bool operator==(const Call&, const Call&) = default;
};

// The road to test: the adapter profile and how pixels reach the screen.
struct Road {
  const char* adapter;
  Access access;
};

// How the interrupt calls of a run are seen: recorded by the trace, not at all, or counted for
// a front end that looks at the screen every so many calls. A front end that looks by its own
// clock sees no single call: its run may leave calls out, as an unseen one does.
enum class Seen { kTraced, kUnseen, kWatched, kClocked };
constexpr Seen kEverySeen[] = {Seen::kTraced, Seen::kUnseen, Seen::kWatched, Seen::kClocked};

// A front end that keeps the test rectangle's pixels at each of its looks while at work.
class LookingFrontEnd : public pc::FrontEnd {
 public:
  void connect() override {}
  void update(pc::ScreenMoment moment) override {
    if (moment == pc::ScreenMoment::kWorking)
      looks.push_back(ScreenPixels(kLeft, kTop, kWidth, kHeight).pixels);
  }
  bool suppliesKeys() const override { return false; }
  void programEnded() override {}
  bool looksByCallCount() const override { return byCallCount; }

  std::vector<std::vector<int>> looks;
  bool byCallCount = true;
};

// What one run leaves behind.
struct Outcome {
  std::vector<Call> calls;
  std::vector<std::vector<int>> looks;
  PixelBlock screen;
  std::vector<uint8_t> buffer;
  int16_t writeBank, readBank;
  pc::RegisterSet inRegs, outRegs;
};

class RunsTest : public testing_support::DrawTest, public testing::WithParamInterface<Road> {
 protected:
  // Sets the mode on the profile, lays out a background and a buffer, runs the step.
  Outcome run(const std::function<void()>& step, Seen seen = Seen::kTraced) {
    pc::Environment environment;
    environment.set("VORPEX_ADAPTER", GetParam().adapter);
    restart(environment);
    enterMode(GetParam().access);
    EXPECT_EQ(gs().directAccess != 0, GetParam().access == Access::kDirect);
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
    gs().outRegs.BX = 0x0700;  // as a call left it on page 7: no step may take its page from it
    startTrace();
    machine().trace().enable(seen == Seen::kTraced);
    LookingFrontEnd frontEnd;
    frontEnd.byCallCount = seen != Seen::kClocked;
    if (seen == Seen::kWatched || seen == Seen::kClocked) machine().attachFrontEnd(&frontEnd);
    step();
    machine().attachFrontEnd(nullptr);
    Outcome o;
    o.looks = std::move(frontEnd.looks);
    for (const auto& r : machine().trace().records()) o.calls.push_back({r.number, r.in, r.out});
    o.screen = ScreenPixels(0, 0, 640, 480);
    o.buffer = peekBytes(kBuffer, 4 + kWidth * kHeight);
    o.writeBank = gs().writeBank;
    o.readBank = gs().readBank;
    o.inRegs = gs().inRegs;
    o.outRegs = gs().outRegs;
    return o;
  }

  void expectSame(const Outcome& runs, const Outcome& rule, Seen seen = Seen::kTraced) {
    // Something to compare: the trace's records; on the BIOS road, a watching front end's looks.
    EXPECT_EQ(seen == Seen::kTraced, !rule.calls.empty());
    if (GetParam().access == Access::kBios && seen != Seen::kClocked) {
      EXPECT_EQ(seen == Seen::kWatched, !rule.looks.empty());
    }
    EXPECT_EQ(runs.calls.size(), rule.calls.size());
    EXPECT_TRUE(runs.calls == rule.calls);
    if (seen != Seen::kClocked) {  // a clock's looks fall wherever the calls made take them
      EXPECT_EQ(runs.looks.size(), rule.looks.size());
      EXPECT_TRUE(runs.looks == rule.looks);
    }
    EXPECT_TRUE(SamePixels(runs.screen, rule.screen));
    EXPECT_EQ(runs.buffer, rule.buffer);
    EXPECT_EQ(runs.writeBank, rule.writeBank);
    EXPECT_EQ(runs.readBank, rule.readBank);
    EXPECT_EQ(runs.inRegs, rule.inRegs);
    EXPECT_EQ(runs.outRegs, rule.outRegs);
  }
};

// Viewport-relative corner of the test rectangle.
constexpr float kX = kLeft - 3, kY = kTop - 60;

TEST_P(RunsTest, FilledBoxAsThePixelRule) {
  struct Box {
    float x, y;
    int width, height;
    bool wholeScreen;  // in a viewport over the whole screen
  };
  // Across several banks; ending where the inside's last pixel and the box's last corner lie in
  // different banks; as wide as the screen, whose rows are one stretch of video memory.
  const Box boxes[] = {
      {kX, kY, kWidth, kHeight, false}, {97, 20, 301, 23, false}, {0, 50, 640, 120, true}};
  for (const Box& b : boxes) {
    const float x2 = b.x + static_cast<float>(b.width - 1);
    const float y2 = b.y + static_cast<float>(b.height - 1);
    const auto view = [&] {
      if (b.wholeScreen) vorpex::SetViewport(0, 0, 639, 479, 5, 0);
    };
    const auto box = [&] {
      view();
      vorpex::DrawLine(b.x, b.y, x2, y2, 300, "BF", -1);
    };
    const auto rule = [&] {
      view();
      for (float y = b.y; y <= y2; ++y) vorpex::SetPixel(b.x, y, 300);          // left, down
      for (float x = b.x + 1; x <= x2; ++x) vorpex::SetPixel(x, y2, 300);       // bottom, right
      for (float y = y2 - 1; y >= b.y; --y) vorpex::SetPixel(x2, y, 300);       // right, up
      for (float x = x2 - 1; x >= b.x + 1; --x) vorpex::SetPixel(x, b.y, 300);  // top, left
      for (float y = b.y + 1; y < y2; ++y) {
        for (float x = b.x + 1; x < x2; ++x) vorpex::SetPixel(x, y, 300);
      }
    };
    for (const Seen seen : kEverySeen) {
      SCOPED_TRACE(testing::Message()
                   << "box at " << b.x << ", " << b.y << ", seen " << static_cast<int>(seen));
      expectSame(run(box, seen), run(rule, seen), seen);
    }
  }
}

TEST_P(RunsTest, SolidVerticalLinePiledOnTheViewportEdgeAsThePixelRule) {
  // From below the viewport upwards: the points below it are piled on its bottom row.
  const Outcome runs = run([] { vorpex::DrawLine(kX, 500, kX, kY, 77, "", -1); });
  const Outcome rule = run([] {
    for (float y = 500; y >= kY; --y) vorpex::SetPixel(kX, y, 77);
  });
  expectSame(runs, rule);
}

// The screen read of capture and put, one pixel: banked memory, or BIOS 0Dh on the page.
int16_t ScreenRead(float x, float y) {
  const vorpex::GraphicsState& g = vorpex::graphicsState;
  return vorpex::ScreenReader(g.directAccess != 0)
      .read(pc::ToInt32(x + g.viewX1), pc::ToInt32(y + g.viewY1));
}

TEST_P(RunsTest, CaptureAsThePixelRule) {
  // Into conventional memory, and into the video window itself, where each store lands on the
  // first row 100 pixels ahead of its read, on a pixel that a later read takes.
  const std::pair<uint16_t, uint16_t> buffers[] = {{kSegment, 0},
                                                   {0xA000, 640 * kTop + kLeft + 96}};
  for (const auto& buffer : buffers) {
    const uint16_t segment = buffer.first, offset = buffer.second;
    SCOPED_TRACE(segment);
    const uint32_t at = segment * 16u + offset;
    const auto capture = [&] {
      vorpex::CaptureImage(kX, kY, kX + kWidth - 1, kY + kHeight - 1, segment, offset);
    };
    const auto rule = [&] {
      pokeBytes(at, {0xA0, 0x0F, kHeight, 0});
      for (int y = 0; y < kHeight; ++y) {
        for (int x = 0; x < kWidth; ++x) {
          machine().memory().write8(at + 4 + y * kWidth + x,
                                    static_cast<uint8_t>(ScreenRead(kX + x, kY + y)));
        }
      }
    };
    for (const Seen seen : kEverySeen) {
      SCOPED_TRACE(static_cast<int>(seen));
      expectSame(run(capture, seen), run(rule, seen), seen);
    }
  }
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
  // Inside the viewport; half a pixel off the grid; across its left and its right edge, where
  // the points are piled on the edge.
  const std::pair<float, float> places[] = {{kX, kY}, {kX + 0.5f, kY}, {-5, 20}, {kX + 200, kY}};
  for (const auto& place : places) {
    const float x0 = place.first, y0 = place.second;
    for (const Case& c : cases) {
      const bool reads = std::string(c.action) == "XOR" || std::string(c.action) == "AND";
      const auto rule = [&] {
        for (int y = 0; y < kHeight; ++y) {
          float x = x0;
          const float row = y0 + static_cast<float>(y);
          for (int i = 0; i < kWidth; ++i, x += 1) {
            const int stored = machine().memory().read8(kBuffer + 4 + y * kWidth + i);
            const int screen = reads ? ScreenRead(x, row) : 0;
            vorpex::SetPixel(x, row, static_cast<float>(c.combine(stored, screen)));
          }
        }
      };
      for (const Seen seen : kEverySeen) {
        SCOPED_TRACE(testing::Message() << c.action << " at " << x0 << ", " << y0 << ", seen "
                                        << static_cast<int>(seen));
        const Outcome runs = run([&] { vorpex::PutImage(x0, y0, kSegment, 0, c.action); }, seen);
        expectSame(runs, run(rule, seen), seen);
      }
    }
  }
}

TEST_P(RunsTest, ReadPixelsAlongRowAsThePixelRule) {
  // Unseen or under a clock, the video-state query of every ReadPixel may be left out and runs
  // may stand in; traced or watched, every pixel's query must be made.
  // Each row read is kept in the buffer's row for its y.
  const auto keep = [this](float y, const std::vector<uint8_t>& bytes) {
    pokeBytes(kBuffer + static_cast<uint32_t>(y - kY) * kWidth, bytes);
  };
  const auto runs = [&] {
    std::vector<uint8_t> row;
    for (float y = kY; y < kY + kHeight; y += 1) {
      vorpex::ReadPixelsAlongRow(kX, kX + kWidth - 1, y, row);
      keep(y, row);
    }
  };
  const auto rule = [&] {
    for (float y = kY; y < kY + kHeight; y += 1) {
      std::vector<uint8_t> row;
      for (float x = kX; x <= kX + kWidth - 1; x += 1)
        row.push_back(static_cast<uint8_t>(vorpex::ReadPixel(x, y)));
      keep(y, row);
    }
  };
  for (const Seen seen : kEverySeen) {
    SCOPED_TRACE(static_cast<int>(seen));
    expectSame(run(runs, seen), run(rule, seen), seen);
  }
  // The rule's own calls are left out under a clock: fewer of them come to a look.
  EXPECT_LT(run(rule, Seen::kClocked).looks.size(), run(rule, Seen::kWatched).looks.size());
}

TEST_P(RunsTest, CircleAsThePointRule) {
  // Unseen on the direct road, points are rounded without their floats and a point on the
  // pixel just stored is left out. Across banks; on a pixel's edges; mostly off the viewport,
  // piled on its edges.
  struct Circle {
    float cx, cy, radius;
  };
  const Circle circles[] = {{kX + 250, kY + 15, 40}, {320.5f, 150.5f, 100.5f}, {300, 170, 300}};
  for (const Circle& c : circles) {
    const auto circle = [&] { vorpex::DrawCircle(c.cx, c.cy, c.radius, 300, 0, 0, 1); };
    const auto rule = [&] {
      const vorpex::GraphicsState& g = vorpex::graphicsState;
      const double pi = 4 * std::atan(1.0);
      const int count = pc::ToInt16(2 * pi * 1.5 * c.radius + 0.501) + 1;
      for (int i = 1; i <= count; ++i) {
        const double a = (i - 1) * (2 * pi / (count - 1));
        const double x = std::cos(a) * c.radius + c.cx;
        const double y = c.cy - std::sin(a) * c.radius;
        vorpex::SetPixel(static_cast<float>(std::clamp<double>(x, 0, g.viewX2 - g.viewX1)),
                         static_cast<float>(std::clamp<double>(y, 0, g.viewY2 - g.viewY1)), 300);
      }
    };
    for (const Seen seen : kEverySeen) {
      SCOPED_TRACE(testing::Message()
                   << "circle of radius " << c.radius << ", seen " << static_cast<int>(seen));
      expectSame(run(circle, seen), run(rule, seen), seen);
    }
  }
}

// "a": one 64 KiB window for both; "b": window A reads, window B writes, 4 KiB granularity;
// and the BIOS road, where every point is a call: chosen on "a", and on "f", where no window
// serves writing.
INSTANTIATE_TEST_SUITE_P(Roads, RunsTest,
                         testing::Values(Road{"a", Access::kDirect}, Road{"b", Access::kDirect},
                                         Road{"a", Access::kBios}, Road{"f", Access::kBios}),
                         [](const testing::TestParamInfo<Road>& info) {
                           return std::string(info.param.adapter) +
                                  testing_support::AccessName(info.param.access);
                         });

}  // namespace
