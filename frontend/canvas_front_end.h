// The page's front end: the visible page drawn on the page's canvas, with the mode and what the
// program waits for shown beside it; the page's keys typed into the machine's keyboard and its
// pointer driving the mouse driver. The page tells the module when it has queued input (or asks
// for a stop), so a call finds nothing to take in with one load. The screen is shown once a
// frame at most, and the clock is read only every kCallsPerClockRead calls while the program
// works or polls; each present hands control back to the browser, so that it can paint and take
// input while the program runs. While the program works, presents take at most about a
// (kWorkPerPresent + 1)-th of its time, so that a slow present does not slow the work down much.
#pragma once

#include <chrono>
#include <vector>

#include "frontend/screen_image.h"
#include "host/clock.h"
#include "machine/front_end.h"

namespace pc {
class Machine;
}

namespace page {

class CanvasFrontEnd : public pc::FrontEnd {
 public:
  static constexpr std::chrono::nanoseconds kFrame = std::chrono::seconds(1) / 30;
  // Work after a wait that ends sooner than this seems instant: only its end is shown.
  static constexpr std::chrono::nanoseconds kQuickWork = std::chrono::milliseconds(100);
  static constexpr int kWorkPerPresent = 9;
  static constexpr int kCallsPerClockRead = 64;
  // The moments the page is told of: ScreenMoment's, and a wait for a key of a typed line.
  static constexpr int kLineWait = static_cast<int>(pc::ScreenMoment::kWorking) + 1;

  explicit CanvasFrontEnd(pc::Machine& machine);

  void connect() override;
  void update(pc::ScreenMoment moment) override;
  bool suppliesKeys() const override { return true; }
  void programEnded() override { present(shownMoment_); }
  // Looks by its frame clock: the program's calls need not all be made.
  bool looksByCallCount() const override { return false; }

 private:
  void takeInput();
  void takeKeys();
  void takeMouse();
  void present(int moment);

  pc::Machine& machine_;
  pc::Clock::TimePoint nextFrame_{};        // the next present at a wait, at the earliest
  pc::Clock::TimePoint nextWorkPresent_{};  // the next while the program works
  bool waited_ = false;                     // the last call was a wait
  pc::ScreenImage image_;
  std::vector<uint32_t> canvasPixels_;  // the screen the page shows now, R G B A
  int shownMoment_ = -1;                // what the page last said the program waits for
  uint32_t shownWidth_ = 0;             // and the width of the screen it shows
  int quietCalls_ = 0;                  // calls since the clock was last read
};

}  // namespace page
