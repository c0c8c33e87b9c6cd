// The terminal preview: when the program waits for a key in a graphics mode (or polls for one,
// at most a few times a second, or works at a long drawing, at most once a second), what was
// drawn is shown on the terminal: the part of the screen that holds the drawing when it covers
// only part of it, nothing while the screen is blank. Terminals that show pictures get the
// picture itself (kitty graphics or Sixel), scaled by a whole factor to fit; others get 24-bit
// ANSI colour with upper half blocks, two pixel rows per character cell, resampled to fit and
// drawn again in place while nothing else was written below it. Only when stdout is a
// terminal; never in text modes, whose text the console already mirrors.
#pragma once

#include <chrono>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "frontend/rate_limiter.h"
#include "frontend/screen_image.h"
#include "frontend/screen_scaling.h"
#include "frontend/terminal_probe.h"
#include "host/clock.h"
#include "machine/front_end.h"

namespace pc {

class Machine;

struct TerminalSize {
  int columns = 80;
  int rows = 24;
  int widthPx = 0;  // the text area in pixels, 0 when the terminal does not tell
  int heightPx = 0;
};

// The size of the terminal on stdout, or 80 x 24 when it cannot be told.
TerminalSize StdoutTerminalSize();

// The part of the screen worth showing: the smallest rectangle that holds every pixel not of the
// background colour, or the whole screen when that rectangle covers half of it or more. A
// drawing that ends above the bottom text row (textRowHeight pixels) leaves a prompt there out.
// Nullopt when every pixel is of the background colour.
std::optional<Rect> DrawnArea(const ScreenImage& image, uint32_t background,
                              uint32_t textRowHeight);

// The picture as terminal text. The picture is resampled (ResampleScreen) to the largest size
// with its shape kept that fits size.columns cells across and size.rows - 1 lines down (a line
// is kept for the prompt), two pixel rows a line. A cell shows its upper pixel in the
// foreground colour of U+2580 and its lower one in the background colour; colours are sent only
// when they change along a line, a line ends with a reset and a line feed, and an odd last row
// has the terminal's own background.
std::string RenderHalfBlocks(const ScreenImage& image, TerminalSize size);

// The picture as the terminal shows it best: kitty graphics, else Sixel, else half blocks.
// A picture is scaled by the whole factor that fits it into the text area's pixels less one
// line (from size, else from what the terminal answered), or shown at its size when neither
// tells; it is followed by a line feed.
std::string RenderPicture(const ScreenImage& image, TerminalSize size,
                          const TerminalGraphics& graphics);

class TerminalPreview : public FrontEnd {
 public:
  // Key polls look at the screen at most this often, and work (a long drawing) this often.
  static constexpr std::chrono::milliseconds kPollInterval{250};
  static constexpr std::chrono::milliseconds kWorkInterval{1000};
  // How long the terminal has to answer what it can show.
  static constexpr std::chrono::milliseconds kProbeTime{150};

  // graphics: what the terminal can show (ProbeTerminal); keys typed among its answers are
  // queued for the program when the preview is first connected.
  explicit TerminalPreview(Machine& machine, TerminalGraphics graphics = {},
                           std::function<TerminalSize()> size = StdoutTerminalSize,
                           const Clock& clock = HostClock());

  void connect() override;
  // On a key wait, on a key poll when kPollInterval has passed since the last one looked, or
  // at work when kWorkInterval has passed since the screen was last looked at, in a graphics
  // mode: draws the screen when it changed since it was last drawn.
  void update(ScreenMoment moment) override;
  bool suppliesKeys() const override { return false; }
  // Looks by its clock: the program's calls need not all be made.
  bool looksByCallCount() const override { return false; }
  // Draws the screen as on a key wait.
  void programEnded() override { update(ScreenMoment::kKeyWait); }

 private:
  bool looks(ScreenMoment moment);

  Machine& machine_;
  TerminalGraphics graphics_;
  std::function<TerminalSize()> size_;
  RateLimiter polls_;
  RateLimiter work_;
  ScreenImage image_;
  uint16_t cursor() const;

  std::vector<uint32_t> shown_;  // the pixels last drawn
  uint32_t shownWidth_ = 0;
  int lines_ = 0;             // the lines the last drawing took, when it can be drawn over
  uint16_t cursorAfter_ = 0;  // the console's cursor after it: moved, something was written
};

}  // namespace pc
