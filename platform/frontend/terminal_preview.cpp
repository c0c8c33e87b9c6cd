/*
 * Turns the captured screen into coloured text and writes it to the terminal when it has changed.
 * update() first settles whether the moment, the video mode and the output call for a look, then
 * captures into image_ and compares that with its copy of the last drawn pixels. Only a difference
 * goes on to RenderHalfBlocks, which picks one shrink factor for both axes and turns two rows of
 * block means into each text line.
 */
#include "platform/frontend/terminal_preview.h"

#include <sys/ioctl.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <optional>

#include "platform/machine.h"
#include "platform/video/video_adapter.h"

namespace pc {

namespace {

constexpr std::string_view kUpperHalfBlock = "\xE2\x96\x80";

uint32_t CeilDiv(uint32_t a, uint32_t b) {
  return (a + b - 1) / b;
}

// The rounded mean colour of the f x f block at (x, y) of the shrunk picture.
uint32_t BlockMean(const ScreenImage& image, uint32_t f, uint32_t x, uint32_t y) {
  std::array<uint32_t, 3> sum{};
  for (uint32_t dy = 0; dy < f; ++dy) {
    for (uint32_t dx = 0; dx < f; ++dx) {
      const uint32_t p = image.at(x * f + dx, y * f + dy);
      sum[0] += p >> 16;
      sum[1] += (p >> 8) & 0xFF;
      sum[2] += p & 0xFF;
    }
  }
  const uint32_t n = f * f;
  return (sum[0] + n / 2) / n << 16 | (sum[1] + n / 2) / n << 8 | (sum[2] + n / 2) / n;
}

void AppendColour(std::string& out, std::string_view introducer, uint32_t rgb) {
  out += introducer;
  out += std::to_string(rgb >> 16) + ';' + std::to_string((rgb >> 8) & 0xFF) + ';' +
         std::to_string(rgb & 0xFF) + 'm';
}

}  // namespace

TerminalSize StdoutTerminalSize() {
  winsize w{};
  if (ioctl(STDOUT_FILENO, TIOCGWINSZ, &w) != 0 || w.ws_col == 0 || w.ws_row == 0) return {};
  return {w.ws_col, w.ws_row};
}

std::string RenderHalfBlocks(const ScreenImage& image, TerminalSize size) {
  const auto columns = static_cast<uint32_t>(std::max(size.columns, 1));
  const auto pixelRows = static_cast<uint32_t>(std::max(size.rows - 1, 1) * 2);
  if (image.width == 0 || image.height == 0) return {};
  // The larger quotient wins, so both axes fit: 320x200 on 80x24 gives max(4, 5, 1) = 5, a 64x40
  // picture on 20 lines.
  const uint32_t f =
      std::max({CeilDiv(image.width, columns), CeilDiv(image.height, pixelRows), 1u});
  // Rounding down leaves out a partial block at the right or bottom edge, so BlockMean stays
  // inside the image.
  const uint32_t width = image.width / f;
  const uint32_t height = image.height / f;
  std::string out;
  for (uint32_t y = 0; y < height; y += 2) {
    const bool lower = y + 1 < height;
    if (!lower) out += "\x1b[49m";
    // Empty at each line start, because the reset that ended the line before cleared both colours.
    std::optional<uint32_t> fg, bg;
    for (uint32_t x = 0; x < width; ++x) {
      const uint32_t top = BlockMean(image, f, x, y);
      if (top != fg) AppendColour(out, "\x1b[38;2;", *(fg = top));
      if (lower) {
        const uint32_t bottom = BlockMean(image, f, x, y + 1);
        if (bottom != bg) AppendColour(out, "\x1b[48;2;", *(bg = bottom));
      }
      out += kUpperHalfBlock;
    }
    out += "\x1b[0m\n";
  }
  return out;
}

TerminalPreview::TerminalPreview(Machine& machine, std::function<TerminalSize()> size,
                                 const Clock& clock)
    : machine_(machine), size_(std::move(size)), polls_(clock, kPollInterval) {}

void TerminalPreview::update(ScreenMoment moment) {
  // The limiter is asked only on a key poll; a key wait looks regardless of it.
  const bool looks =
      moment == ScreenMoment::kKeyWait || (moment == ScreenMoment::kKeyPoll && polls_.due());
  if (!looks || machine_.video().mode().isText() || !machine_.terminal().outputIsTerminal()) return;
  CaptureScreen(machine_, image_);
  // The width tells apart shapes with equal pixel counts, such as 320x200 and 640x100.
  if (image_.width == shownWidth_ && image_.pixels == shown_) return;
  shown_ = image_.pixels;
  shownWidth_ = image_.width;
  machine_.terminal().writeOut(RenderHalfBlocks(image_, size_()));
}

}  // namespace pc
