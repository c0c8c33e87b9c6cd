#include "frontend/screen_scaling.h"

#include <algorithm>
#include <charconv>

namespace pc {

namespace {

// What one target pixel along an axis covers: source pixels from first on, with weights that
// add up to the axis's total.
struct Tap {
  int first = 0;
  std::vector<uint32_t> weights;
};

// The taps of an axis of n source pixels shown as d. In units where a target pixel is m long
// (m = n x k, k the whole magnification), a source pixel is k x d long; a weight is the overlap.
std::vector<Tap> Taps(int n, int d, uint32_t& total) {
  const int64_t k = std::max(1, d / n);
  const int64_t m = n * k, span = k * d;
  total = static_cast<uint32_t>(m);
  std::vector<Tap> taps(static_cast<size_t>(d));
  for (int64_t t = 0; t < d; ++t) {
    const int64_t start = t * m, end = start + m;
    Tap& tap = taps[static_cast<size_t>(t)];
    tap.first = static_cast<int>(start / span);
    for (int64_t s = tap.first; s * span < end; ++s)
      tap.weights.push_back(
          static_cast<uint32_t>(std::min((s + 1) * span, end) - std::max(s * span, start)));
  }
  return taps;
}

uint32_t Channel(uint32_t pixel, int c) {
  return (pixel >> (16 - 8 * c)) & 0xFF;
}

}  // namespace

std::optional<int> ParseScale(std::string_view text) {
  if (text.empty() || text == "fit") return 0;
  int times = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), times);
  if (error != std::errc() || end != text.data() + text.size() || times < 1 || times > 16)
    return std::nullopt;
  return times;
}

std::optional<Aspect> ParseAspect(std::string_view text) {
  if (text.empty() || text == "square") return Aspect::kSquare;
  if (text == "4:3") return Aspect::kFourThree;
  return std::nullopt;
}

Size ShownSize(int width, int height, Aspect aspect) {
  if (aspect == Aspect::kSquare) return {width, height};
  return {width, (width * 3 + 2) / 4};
}

Rect PlaceInView(Size shown, int times, int viewWidth, int viewHeight) {
  if (shown.w <= 0 || shown.h <= 0) return {};
  Rect r;
  if (times > 0 && shown.w * times <= viewWidth && shown.h * times <= viewHeight) {
    r.w = shown.w * times;
    r.h = shown.h * times;
  } else if (static_cast<int64_t>(viewWidth) * shown.h <=
             static_cast<int64_t>(viewHeight) * shown.w) {
    // Width-bound when the view is relatively wider than the screen is tall, else height-bound.
    r.w = viewWidth;
    r.h = static_cast<int>(static_cast<int64_t>(viewWidth) * shown.h / shown.w);
  } else {
    r.h = viewHeight;
    r.w = static_cast<int>(static_cast<int64_t>(viewHeight) * shown.w / shown.h);
  }
  r.x = (viewWidth - r.w) / 2;
  r.y = (viewHeight - r.h) / 2;
  return r;
}

std::vector<uint32_t> ResampleScreen(const uint32_t* source, int sourceWidth, int sourceHeight,
                                     int targetWidth, int targetHeight) {
  if (sourceWidth <= 0 || sourceHeight <= 0 || targetWidth <= 0 || targetHeight <= 0) return {};
  uint32_t totalX = 0, totalY = 0;
  const std::vector<Tap> across = Taps(sourceWidth, targetWidth, totalX);
  const std::vector<Tap> down = Taps(sourceHeight, targetHeight, totalY);
  // Rows resampled across first, each channel summed (not yet divided by totalX).
  const auto width = static_cast<size_t>(targetWidth);
  std::vector<uint32_t> rows(width * static_cast<size_t>(sourceHeight) * 3);
  for (int y = 0; y < sourceHeight; ++y) {
    const uint32_t* line = source + static_cast<size_t>(y) * static_cast<size_t>(sourceWidth);
    uint32_t* out = rows.data() + static_cast<size_t>(y) * width * 3;
    for (const Tap& tap : across) {
      for (int c = 0; c < 3; ++c) {
        uint32_t sum = 0;
        for (size_t i = 0; i < tap.weights.size(); ++i)
          sum += Channel(line[static_cast<size_t>(tap.first) + i], c) * tap.weights[i];
        *out++ = sum;
      }
    }
  }
  std::vector<uint32_t> target(width * static_cast<size_t>(targetHeight));
  const uint64_t total = static_cast<uint64_t>(totalX) * totalY;
  for (int y = 0; y < targetHeight; ++y) {
    const Tap& tap = down[static_cast<size_t>(y)];
    for (size_t x = 0; x < width; ++x) {
      uint32_t pixel = 0;
      for (int c = 0; c < 3; ++c) {
        uint64_t sum = 0;
        for (size_t i = 0; i < tap.weights.size(); ++i)
          sum += static_cast<uint64_t>(rows[((static_cast<size_t>(tap.first) + i) * width + x) * 3 +
                                            static_cast<size_t>(c)]) *
                 tap.weights[i];
        pixel = pixel << 8 | static_cast<uint32_t>((sum + total / 2) / total);
      }
      target[static_cast<size_t>(y) * width + x] = pixel;
    }
  }
  return target;
}

}  // namespace pc
