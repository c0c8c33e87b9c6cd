// The terminal preview: when the program waits for a key in a graphics mode (or polls for one,
// at most a few times a second), the screen is drawn on the terminal in 24-bit ANSI colour with
// upper half blocks, two pixel rows per character cell, scaled down to fit the terminal. Only when
// stdout is a terminal; never in text modes, whose text the console already mirrors.
#pragma once

#include <chrono>
#include <functional>
#include <string>
#include <vector>

#include "platform/frontend/front_end.h"
#include "platform/frontend/rate_limiter.h"
#include "platform/frontend/screen_image.h"
#include "platform/host/clock.h"

namespace pc {

class Machine;

struct TerminalSize {
  int columns = 80;
  int rows = 24;
};

// The size of the terminal on stdout, or 80 x 24 when it cannot be told.
TerminalSize StdoutTerminalSize();

// The picture as terminal text. The picture shrinks by the smallest whole factor f that makes
// it fit size.columns cells across and size.rows - 1 lines down (a line is kept for the prompt);
// each shown pixel is the rounded mean of its f x f block. A cell shows its upper pixel in the
// foreground colour of U+2580 and its lower one in the background colour; colours are sent only
// when they change along a line, a line ends with a reset and a line feed, and an odd last row
// has the terminal's own background.
std::string RenderHalfBlocks(const ScreenImage& image, TerminalSize size);

class TerminalPreview : public FrontEnd {
 public:
  // Key polls look at the screen at most this often.
  static constexpr std::chrono::milliseconds kPollInterval{250};

  explicit TerminalPreview(Machine& machine,
                           std::function<TerminalSize()> size = StdoutTerminalSize,
                           const Clock& clock = HostClock());

  void connect() override {}
  // On a key wait, or a key poll when kPollInterval has passed since the last one looked, in a
  // graphics mode: draws the screen when it changed since it was last drawn.
  void update(ScreenMoment moment) override;
  bool suppliesKeys() const override { return false; }
  // Draws the screen as on a key wait.
  void programEnded() override { update(ScreenMoment::kKeyWait); }

 private:
  Machine& machine_;
  std::function<TerminalSize()> size_;
  RateLimiter polls_;
  ScreenImage image_;
  std::vector<uint32_t> shown_;  // the pixels last drawn
  uint32_t shownWidth_ = 0;
};

}  // namespace pc
