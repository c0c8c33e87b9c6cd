#include "frontend/terminal_preview.h"

#include <sys/ioctl.h>
#include <unistd.h>

#include <algorithm>
#include <optional>

#include "frontend/terminal_pictures.h"
#include "machine/keyboard/keyboard.h"
#include "machine/machine.h"
#include "machine/video/video_adapter.h"
#include "platform/core/cp437.h"

namespace pc {

namespace {

constexpr std::string_view kUpperHalfBlock = "\xE2\x96\x80";

void AppendColour(std::string& out, std::string_view introducer, uint32_t rgb) {
  out += introducer;
  out += std::to_string(rgb >> 16) + ';' + std::to_string((rgb >> 8) & 0xFF) + ';' +
         std::to_string(rgb & 0xFF) + 'm';
}

}  // namespace

TerminalSize StdoutTerminalSize() {
  winsize w{};
  if (ioctl(STDOUT_FILENO, TIOCGWINSZ, &w) != 0 || w.ws_col == 0 || w.ws_row == 0) return {};
  return {w.ws_col, w.ws_row, w.ws_xpixel, w.ws_ypixel};
}

std::string RenderHalfBlocks(const ScreenImage& image, TerminalSize size) {
  const auto columns = static_cast<uint32_t>(std::max(size.columns, 1));
  const auto pixelRows = static_cast<uint32_t>(std::max(size.rows - 1, 1) * 2);
  if (image.width == 0 || image.height == 0) return {};
  const PictureScale fit = FitPicture(image.width, image.height, columns, pixelRows);
  const ScreenImage shown = ScalePicture(image, {1, fit.down});
  std::string out;
  for (uint32_t y = 0; y < shown.height; y += 2) {
    const bool lower = y + 1 < shown.height;
    if (!lower) out += "\x1b[49m";
    std::optional<uint32_t> fg, bg;
    for (uint32_t x = 0; x < shown.width; ++x) {
      const uint32_t top = shown.at(x, y);
      if (top != fg) AppendColour(out, "\x1b[38;2;", *(fg = top));
      if (lower) {
        const uint32_t bottom = shown.at(x, y + 1);
        if (bottom != bg) AppendColour(out, "\x1b[48;2;", *(bg = bottom));
      }
      out += kUpperHalfBlock;
    }
    out += "\x1b[0m\n";
  }
  return out;
}

std::string RenderPicture(const ScreenImage& image, TerminalSize size,
                          const TerminalGraphics& graphics) {
  const bool sixel = graphics.sixel && HaveSixel();
  if ((!graphics.kitty && !sixel) || image.width == 0 || image.height == 0)
    return RenderHalfBlocks(image, size);
  const int widthPx = size.widthPx > 0 ? size.widthPx : graphics.widthPx;
  const int heightPx = size.heightPx > 0 ? size.heightPx : graphics.heightPx;
  PictureScale scale;
  if (widthPx > 0 && heightPx > 0 && size.rows > 1)
    scale = FitPicture(image.width, image.height, static_cast<uint32_t>(widthPx),
                       static_cast<uint32_t>(heightPx / size.rows * (size.rows - 1)));
  const ScreenImage shown = ScalePicture(image, scale);
  const std::string picture = graphics.kitty ? KittyPicture(shown) : SixelPicture(shown);
  if (picture.empty()) return RenderHalfBlocks(image, size);
  return picture + "\n";
}

TerminalPreview::TerminalPreview(Machine& machine, TerminalGraphics graphics,
                                 std::function<TerminalSize()> size, const Clock& clock)
    : machine_(machine),
      graphics_(std::move(graphics)),
      size_(std::move(size)),
      polls_(clock, kPollInterval),
      work_(clock, kWorkInterval) {
  work_.restart();
}

void TerminalPreview::connect() {
  if (graphics_.typed.empty()) return;
  machine_.keyboard().queueKeys(Utf8ToCp437(graphics_.typed));
  graphics_.typed.clear();
}

bool TerminalPreview::looks(ScreenMoment moment) {
  switch (moment) {
    case ScreenMoment::kKeyWait: return true;
    case ScreenMoment::kKeyPoll: return polls_.due();
    case ScreenMoment::kWorking: return work_.due();
    default: return false;
  }
}

void TerminalPreview::update(ScreenMoment moment) {
  if (!looks(moment) || machine_.video().mode().isText() || !machine_.terminal().outputIsTerminal())
    return;
  work_.restart();
  CaptureScreen(machine_, image_);
  if (image_.width == shownWidth_ && image_.pixels == shown_) return;
  shown_ = image_.pixels;
  shownWidth_ = image_.width;
  machine_.terminal().writeOut(RenderPicture(image_, size_(), graphics_));
}

}  // namespace pc
