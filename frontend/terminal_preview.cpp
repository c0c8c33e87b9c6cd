/*
 * Shows a graphics-mode screen on the terminal as the program runs. TerminalPreview::update
 * decides whether to look, captures the screen and stops if it matches the last capture; otherwise
 * DrawnArea finds the part worth showing, and RenderPicture encodes the crop as kitty graphics,
 * Sixel or half blocks. The members it keeps between calls are the last pixels and width, the line
 * count of the last drawing and the cursor position after it, which together decide whether the
 * next drawing replaces the last one or goes below it.
 */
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
#include "platform/core/memory_map.h"

namespace pc {

namespace {

constexpr std::string_view kUpperHalfBlock = "\xE2\x96\x80";

// Completes a 24-bit colour sequence whose start, for foreground or background, is the introducer:
// 0xFF8000 adds "255;128;0m".
void AppendColour(std::string& out, std::string_view introducer, uint32_t rgb) {
  out += introducer;
  out += std::to_string(rgb >> 16) + ';' + std::to_string((rgb >> 8) & 0xFF) + ';' +
         std::to_string(rgb & 0xFF) + 'm';
}

// The colour of pixel value 0 in the current mode, as the screen shows it.
uint32_t BackgroundColour(Machine& machine) {
  const VideoAdapter& video = machine.video();
  const VideoMode& mode = video.mode();
  if (mode.isDirect()) return 0;
  // In planar 16-colour modes a pixel value selects a palette register, which in turn names the
  // DAC register; in the other palette modes value 0 uses DAC register 0 directly.
  const DacColour c =
      video.dacRegister(mode.kind == ModeKind::kPlanar16 ? video.paletteRegister(0) : 0);
  // Scales 0..63 to 0..255 with rounding: 63 gives 255, and 32 gives 8191 / 63 = 130. Bounds
  // compares colours for equality, so this has to agree exactly with the values in the captured
  // image.
  const auto scale = [](uint32_t v) { return (v * 255 + 31) / 63; };
  return scale(c.red) << 16 | scale(c.green) << 8 | scale(c.blue);
}

// The smallest rectangle of rows [0, height) that holds a pixel not of the background colour.
std::optional<Rect> Bounds(const ScreenImage& image, uint32_t background, uint32_t height) {
  // The limits start inside out so that the first differing pixel sets all four. If none is found,
  // top keeps the value height, which is the test for a blank area.
  uint32_t left = image.width, right = 0, top = height, bottom = 0;
  for (uint32_t y = 0; y < height; ++y) {
    for (uint32_t x = 0; x < image.width; ++x) {
      if (image.at(x, y) == background) continue;
      left = std::min(left, x);
      right = std::max(right, x);
      top = std::min(top, y);
      bottom = std::max(bottom, y);
    }
  }
  if (top == height) return std::nullopt;
  return Rect{static_cast<int>(left), static_cast<int>(top), static_cast<int>(right - left + 1),
              static_cast<int>(bottom - top + 1)};
}

// The rectangle must lie within the image, as those from DrawnArea do; the row iterators are not
// checked.
ScreenImage Crop(const ScreenImage& image, Rect r) {
  ScreenImage out;
  out.width = static_cast<uint32_t>(r.w);
  out.height = static_cast<uint32_t>(r.h);
  out.pixels.reserve(out.width * out.height);
  for (int y = r.y; y < r.y + r.h; ++y) {
    const auto row = image.pixels.begin() + static_cast<std::ptrdiff_t>(y) * image.width;
    out.pixels.insert(out.pixels.end(), row + r.x, row + r.x + r.w);
  }
  return out;
}

}  // namespace

std::optional<Rect> DrawnArea(const ScreenImage& image, uint32_t background,
                              uint32_t textRowHeight) {
  std::optional<Rect> area = Bounds(image, background, image.height);
  if (!area) return std::nullopt;
  // An image no taller than one text row gives 0 here, so the second scan finds nothing and the
  // area of the first scan stands.
  const uint32_t above = image.height > textRowHeight ? image.height - textRowHeight : 0;
  const std::optional<Rect> drawing = Bounds(image, background, above);
  if (drawing && static_cast<uint32_t>(drawing->y + drawing->h) <= above) area = drawing;
  const Rect whole{0, 0, static_cast<int>(image.width), static_cast<int>(image.height)};
  // Doubling the area avoids a fraction: on a 640 x 400 screen, a 400 x 320 area gives 256000 >=
  // 256000, so exactly half already shows the whole screen.
  if (static_cast<int64_t>(area->w) * area->h * 2 >= static_cast<int64_t>(whole.w) * whole.h)
    return whole;
  return area;
}

TerminalSize StdoutTerminalSize() {
  winsize w{};
  // Some terminals report zero columns or rows; these get the 80 x 24 default, as a failed call
  // does. Zero pixel sizes are passed on, and RenderPicture then tries the probed ones.
  if (ioctl(STDOUT_FILENO, TIOCGWINSZ, &w) != 0 || w.ws_col == 0 || w.ws_row == 0) return {};
  return {w.ws_col, w.ws_row, w.ws_xpixel, w.ws_ypixel};
}

std::string RenderHalfBlocks(const ScreenImage& image, TerminalSize size) {
  const auto columns = static_cast<uint32_t>(std::max(size.columns, 1));
  // One line is kept back and each other line holds two pixel rows, so 24 rows give 46. A 320 x
  // 200 picture in 80 columns is then bound by height and becomes 73 x 46, which takes 23 lines.
  const auto pixelRows = static_cast<uint32_t>(std::max(size.rows - 1, 1) * 2);
  if (image.width == 0 || image.height == 0) return {};
  const Rect fit = PlaceInView({static_cast<int>(image.width), static_cast<int>(image.height)}, 0,
                               static_cast<int>(columns), static_cast<int>(pixelRows));
  ScreenImage shown;
  // A very long, thin picture can round to 0 on one side, for which ResampleScreen returns no
  // pixels; at least 1 keeps the reads below within the buffer.
  shown.width = static_cast<uint32_t>(std::max(fit.w, 1));
  shown.height = static_cast<uint32_t>(std::max(fit.h, 1));
  shown.pixels = ResampleScreen(image.pixels.data(), static_cast<int>(image.width),
                                static_cast<int>(image.height), static_cast<int>(shown.width),
                                static_cast<int>(shown.height));
  std::string out;
  for (uint32_t y = 0; y < shown.height; y += 2) {
    const bool lower = y + 1 < shown.height;
    if (!lower) out += "\x1b[49m";
    // Each line ends with a reset, so the remembered colours start empty and the first cell sends
    // its colours again.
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
  // The height of one line comes from integer division: 480 pixels over 24 rows is 20, which
  // leaves 460 for the picture. If a size is unknown or there is only one row, the scale stays 1
  // to 1.
  if (widthPx > 0 && heightPx > 0 && size.rows > 1)
    scale = FitPicture(image.width, image.height, static_cast<uint32_t>(widthPx),
                       static_cast<uint32_t>(heightPx / size.rows * (size.rows - 1)));
  const ScreenImage shown = ScalePicture(image, scale);
  const std::string picture = graphics.kitty ? KittyPicture(shown) : SixelPicture(shown);
  // An empty string means that the Sixel encoding failed, so the picture is still shown, as half
  // blocks.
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
  // Cleared so that connecting again does not queue the same keys twice.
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

uint16_t TerminalPreview::cursor() const {
  const Memory& memory = machine_.memory();
  // The mask keeps the page within 0..7. Each page has a two-byte cursor position, so page 3 is
  // read 6 bytes into the table.
  const uint8_t page = memory.read8(kBiosDataSegment, kBdaActivePage) & 7;
  return memory.read16(kBiosDataSegment, static_cast<uint16_t>(kBdaCursorPositions + 2 * page));
}

void TerminalPreview::update(ScreenMoment moment) {
  // Done before any early return, so even a moment that draws nothing makes the next drawing start
  // below the text instead of erasing it.
  if (machine_.video().mode().isText()) lines_ = 0;  // the console's text comes below
  if (!looks(moment) || machine_.video().mode().isText() || !machine_.terminal().outputIsTerminal())
    return;
  work_.restart();
  CaptureScreen(machine_, image_);
  // The width is compared too, because equal pixel lists can have different shapes: a screen of
  // one colour has the same list at 640 x 200 and 320 x 400.
  if (image_.width == shownWidth_ && image_.pixels == shown_) return;
  shown_ = image_.pixels;
  shownWidth_ = image_.width;
  const std::optional<Rect> area =
      DrawnArea(image_, BackgroundColour(machine_), machine_.video().mode().charHeight);
  if (!area) return;
  // The sequence moves up lines_ lines to the first column, then erases from there to the end of
  // the screen, so a smaller new drawing leaves nothing of the old one.
  std::string out;
  // The last drawing is drawn over while the console wrote nothing after it.
  if (lines_ > 0 && cursor() == cursorAfter_) out = "\x1b[" + std::to_string(lines_) + "F\x1b[J";
  const std::string picture = RenderPicture(Crop(image_, *area), size_(), graphics_);
  out += picture;
  // Half blocks take a line each; a picture's height in lines is the terminal's to tell.
  const bool halfBlocks = !graphics_.kitty && !(graphics_.sixel && HaveSixel());
  // A count of 0 makes the next drawing go below this one.
  lines_ = halfBlocks ? static_cast<int>(std::count(picture.begin(), picture.end(), '\n')) : 0;
  cursorAfter_ = cursor();
  machine_.terminal().writeOut(out);
}

}  // namespace pc
