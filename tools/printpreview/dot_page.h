// A printed page as a grid of dots at the stream's own geometry: one cell per printer dot,
// dpiX across and dpiY down. The page is as large as the area the graphics commands covered,
// at most kMaxSide dots across or down and kMaxDots in all; dots are held as bits, so a page
// of the largest size takes 16 MiB.
#pragma once

#include <cstdint>
#include <vector>

namespace printpreview {

class DotPage {
 public:
  static constexpr int32_t kMaxSide = 65535;             // dots across or down
  static constexpr int64_t kMaxDots = int64_t{1} << 27;  // dots in all

  int32_t width() const { return width_; }
  int32_t height() const { return height_; }
  int dpiX() const { return dpiX_; }
  int dpiY() const { return dpiY_; }
  bool empty() const { return width_ == 0 || height_ == 0; }
  bool dot(int32_t x, int32_t y) const;
  // The dots of row y, eight a byte with the leftmost in the most significant bit, padded with
  // 0 bits: (width + 7) / 8 bytes.
  std::vector<uint8_t> rowBits(int32_t y) const;

  void setGeometry(int dpiX, int dpiY) {
    dpiX_ = dpiX;
    dpiY_ = dpiY;
  }
  // Grows the page to hold the rectangle [x, x + w) × [y, y + h); false when that would make
  // the page larger than the limits above (nothing is changed then).
  bool cover(int64_t x, int64_t y, int64_t w, int64_t h);
  // Prints the dot; it must lie in a covered area.
  void set(int32_t x, int32_t y);

 private:
  int32_t width_ = 0;
  int32_t height_ = 0;
  int dpiX_ = 0;
  int dpiY_ = 0;
  // Row y holds its dots as in rowBits; rows are made when a dot is printed in them and grow
  // as far as the page is wide.
  std::vector<std::vector<uint8_t>> rows_;
};

}  // namespace printpreview
