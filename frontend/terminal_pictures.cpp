/*
 * Turns a screen image into an escape sequence that a terminal shows as a picture. FitPicture
 * picks a whole factor up or down, ScalePicture applies it, and KittyPicture or SixelPicture
 * encodes the result as a string without writing it anywhere. The functions keep no state between
 * calls. Without VORPEX_HAVE_SIXEL the Sixel helpers are left out and SixelPicture returns an
 * empty string.
 */
#include "frontend/terminal_pictures.h"

#include <algorithm>
#include <array>
#include <string_view>
#include <unordered_map>
#include <vector>

#ifdef VORPEX_HAVE_SIXEL
#include <sixel.h>
#endif

namespace pc {

namespace {

uint32_t CeilDiv(uint32_t a, uint32_t b) {
  return (a + b - 1) / b;
}

// The rounded mean colour of the f x f block at (x, y) of the shrunk picture.
uint32_t BlockMean(const ScreenImage& image, uint32_t f, uint32_t x, uint32_t y) {
  std::array<uint32_t, 3> sum{};
  for (uint32_t dy = 0; dy < f; ++dy) {
    for (uint32_t dx = 0; dx < f; ++dx) {
      const uint32_t p = image.at(x * f + dx, y * f + dy);
      // Red is not masked, so the pixel's top byte has to be zero as ScreenImage promises.
      sum[0] += p >> 16;
      sum[1] += (p >> 8) & 0xFF;
      sum[2] += p & 0xFF;
    }
  }
  const uint32_t n = f * f;
  // Adding n / 2 before dividing rounds to nearest: with f = 2, a channel sum of 10 gives (10 + 2)
  // / 4 = 3, where plain division would give 2.
  return (sum[0] + n / 2) / n << 16 | (sum[1] + n / 2) / n << 8 | (sum[2] + n / 2) / n;
}

void AppendBase64(std::string& out, const uint8_t* bytes, size_t count) {
  constexpr std::string_view kDigits =
      "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
  for (size_t i = 0; i < count; i += 3) {
    const size_t n = std::min<size_t>(3, count - i);
    uint32_t v = static_cast<uint32_t>(bytes[i]) << 16;
    if (n > 1) v |= static_cast<uint32_t>(bytes[i + 1]) << 8;
    if (n > 2) v |= bytes[i + 2];
    // A group of n bytes yields n + 1 digits and is padded to four: the single byte 0x4D gives
    // digits 19 and 16, so "TQ==".
    for (size_t k = 0; k < 4; ++k) out += k <= n ? kDigits[(v >> (18 - 6 * k)) & 0x3F] : '=';
  }
}

std::vector<uint8_t> RgbBytes(const ScreenImage& image) {
  std::vector<uint8_t> rgb;
  rgb.reserve(image.pixels.size() * 3);
  for (uint32_t p : image.pixels) {
    rgb.push_back(static_cast<uint8_t>(p >> 16));
    rgb.push_back(static_cast<uint8_t>(p >> 8));
    rgb.push_back(static_cast<uint8_t>(p));
  }
  return rgb;
}

#ifdef VORPEX_HAVE_SIXEL
// libsixel calls this with each piece of output; out is the string that SixelPicture passed to
// sixel_output_new.
int AppendSixel(char* data, int size, void* out) {
  static_cast<std::string*>(out)->append(data, static_cast<size_t>(size));
  return SIXEL_OK;
}

// The picture as palette indexes and its palette (RGB bytes), or false past 256 colours.
bool Indexed(const ScreenImage& image, std::vector<uint8_t>& indexes,
             std::vector<uint8_t>& palette) {
  std::unordered_map<uint32_t, uint8_t> index;
  indexes.resize(image.pixels.size());
  for (size_t i = 0; i < image.pixels.size(); ++i) {
    const uint32_t p = image.pixels[i];
    auto found = index.find(p);
    if (found == index.end()) {
      // Checked before the insertion, so the largest index given out is 255 and fits a byte. On
      // false, indexes and palette are left partly filled and must not be used.
      if (index.size() == 256) return false;
      found = index.emplace(p, static_cast<uint8_t>(index.size())).first;
      palette.insert(palette.end(), {static_cast<uint8_t>(p >> 16), static_cast<uint8_t>(p >> 8),
                                     static_cast<uint8_t>(p)});
    }
    indexes[i] = found->second;
  }
  return true;
}
#endif

}  // namespace

bool HaveSixel() {
#ifdef VORPEX_HAVE_SIXEL
  return true;
#else
  return false;
#endif
}

std::string SixelPicture([[maybe_unused]] const ScreenImage& image) {
  std::string out;
#ifdef VORPEX_HAVE_SIXEL
  const int w = static_cast<int>(image.width), h = static_cast<int>(image.height);
  sixel_output_t* output = nullptr;
  if (SIXEL_FAILED(sixel_output_new(&output, AppendSixel, &out, nullptr))) return {};
  std::vector<uint8_t> indexes, palette;
  sixel_dither_t* dither = nullptr;
  SIXELSTATUS status = SIXEL_FALSE;
  if (Indexed(image, indexes, palette)) {
    status = sixel_dither_new(&dither, static_cast<int>(palette.size() / 3), nullptr);
    if (SIXEL_SUCCEEDED(status)) {
      sixel_dither_set_palette(dither, palette.data());
      sixel_dither_set_pixelformat(dither, SIXEL_PIXELFORMAT_PAL8);
      status = sixel_encode(indexes.data(), w, h, 8, dither, output);
    }
  } else {
    std::vector<uint8_t> rgb = RgbBytes(image);
    status = sixel_dither_new(&dither, 256, nullptr);
    if (SIXEL_SUCCEEDED(status))
      status = sixel_dither_initialize(dither, rgb.data(), w, h, SIXEL_PIXELFORMAT_RGB888,
                                       SIXEL_LARGE_AUTO, SIXEL_REP_AUTO, SIXEL_QUALITY_HIGH);
    if (SIXEL_SUCCEEDED(status)) {
      // Without diffusion each pixel takes a palette colour on its own, and no error is spread to
      // its neighbours as dither noise.
      sixel_dither_set_diffusion_type(dither, SIXEL_DIFFUSE_NONE);
      status = sixel_encode(rgb.data(), w, h, 24, dither, output);
    }
  }
  if (dither) sixel_dither_unref(dither);
  sixel_output_unref(output);
  // The callback may already have appended part of a picture when encoding fails; clearing it lets
  // the caller take an empty string as the sign of failure.
  if (SIXEL_FAILED(status)) out.clear();
#endif
  return out;
}

PictureScale FitPicture(uint32_t width, uint32_t height, uint32_t areaWidth, uint32_t areaHeight) {
  if (width == 0 || height == 0) return {};
  // Integer division gives 0 as soon as one side of the area is smaller than the picture, which
  // selects the shrink below. A 640 x 400 picture in 1000 x 380 has up = min(1, 0) = 0, then down
  // = max(1, 2) = 2, and is shown as 320 x 200. An area side of 0 counts as 1, which avoids
  // dividing by zero.
  const uint32_t up = std::min(areaWidth / width, areaHeight / height);
  if (up >= 1) return {up, 1};
  return {1, std::max({CeilDiv(width, std::max(areaWidth, 1u)),
                       CeilDiv(height, std::max(areaHeight, 1u)), 1u})};
}

ScreenImage ScalePicture(const ScreenImage& image, PictureScale scale) {
  ScreenImage out;
  // Dividing before multiplying drops the incomplete block at the edge: 641 pixels with down = 2
  // become 320, and BlockMean never reads past the image.
  out.width = image.width / scale.down * scale.up;
  out.height = image.height / scale.down * scale.up;
  out.pixels.resize(static_cast<size_t>(out.width) * out.height);
  for (uint32_t y = 0; y < out.height; ++y) {
    for (uint32_t x = 0; x < out.width; ++x) {
      const uint32_t sx = x / scale.up, sy = y / scale.up;
      out.pixels[static_cast<size_t>(y) * out.width + x] =
          scale.down == 1 ? image.at(sx, sy) : BlockMean(image, scale.down, sx, sy);
    }
  }
  return out;
}

std::string KittyPicture(const ScreenImage& image) {
  const std::vector<uint8_t> rgb = RgbBytes(image);
  std::string data;
  AppendBase64(data, rgb.data(), rgb.size());
  constexpr size_t kChunk = 4096;  // the protocol's largest chunk of base64
  std::string out;
  // The test for at == 0 sends one chunk even for empty data. Only the first chunk carries the
  // format and size; the later ones carry just m, which is 1 while more follow and 0 on the last.
  // As 4096 is a multiple of 4, no base64 group is split between chunks.
  for (size_t at = 0; at < data.size() || at == 0; at += kChunk) {
    const bool more = at + kChunk < data.size();
    out += "\x1b_G";
    if (at == 0)
      out += "a=T,f=24,q=2,s=" + std::to_string(image.width) +
             ",v=" + std::to_string(image.height) + ",";
    out += more ? "m=1;" : "m=0;";
    out.append(data, at, kChunk);
    out += "\x1b\\";
  }
  return out;
}

}  // namespace pc
