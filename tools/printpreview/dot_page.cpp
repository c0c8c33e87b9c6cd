/*
 * Keeps a page as rows of bits that exist only where dots were printed. cover() moves the page's
 * limits without touching the rows, and set() then makes or widens the row it needs from the
 * current width, so an area must be covered before it is printed in. dot() and rowBits() read rows
 * and bytes that were never made as blank.
 */
#include "tools/printpreview/dot_page.h"

#include <algorithm>

namespace printpreview {

namespace {

// For x = 10 this is 80h >> 2 = 20h, the third dot of its byte; x must not be negative.
uint8_t BitOf(int32_t x) {
  return static_cast<uint8_t>(0x80 >> (x % 8));
}

std::size_t BytesFor(int32_t width) {
  return (static_cast<std::size_t>(width) + 7) / 8;
}

}  // namespace

bool DotPage::dot(int32_t x, int32_t y) const {
  if (y < 0 || y >= static_cast<int32_t>(rows_.size()) || x < 0) return false;
  const auto& row = rows_[static_cast<std::size_t>(y)];
  const std::size_t at = static_cast<std::size_t>(x) / 8;
  return at < row.size() && (row[at] & BitOf(x)) != 0;
}

std::vector<uint8_t> DotPage::rowBits(int32_t y) const {
  std::vector<uint8_t> bits(BytesFor(width_), 0);
  if (y >= 0 && y < static_cast<int32_t>(rows_.size())) {
    const auto& row = rows_[static_cast<std::size_t>(y)];
    // A row made before the page widened is shorter than the result; the bytes it lacks stay 0.
    std::copy(row.begin(),
              row.begin() + static_cast<std::ptrdiff_t>(std::min(row.size(), bits.size())),
              bits.begin());
  }
  return bits;
}

bool DotPage::cover(int64_t x, int64_t y, int64_t w, int64_t h) {
  // The sides are tested before they are multiplied, so the product is at most 65535 x 65535,
  // which 64 bits hold easily.
  const int64_t newWidth = std::max<int64_t>(width_, x + w);
  const int64_t newHeight = std::max<int64_t>(height_, y + h);
  if (x < 0 || y < 0 || newWidth > kMaxSide || newHeight > kMaxSide ||
      newWidth * newHeight > kMaxDots)
    return false;
  width_ = static_cast<int32_t>(newWidth);
  height_ = static_cast<int32_t>(newHeight);
  return true;
}

void DotPage::set(int32_t x, int32_t y) {
  if (static_cast<int32_t>(rows_.size()) <= y) rows_.resize(static_cast<std::size_t>(y) + 1);
  auto& row = rows_[static_cast<std::size_t>(y)];
  const std::size_t at = static_cast<std::size_t>(x) / 8;
  // The row grows to the full page width at once, so it is not resized again until the page
  // widens.
  if (row.size() <= at) row.resize(BytesFor(width_), 0);
  row[at] |= BitOf(x);
}

}  // namespace printpreview
