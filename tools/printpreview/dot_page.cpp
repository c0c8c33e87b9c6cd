#include "tools/printpreview/dot_page.h"

#include <algorithm>

namespace printpreview {

bool DotPage::dot(int32_t x, int32_t y) const {
  if (y < 0 || y >= static_cast<int32_t>(rows_.size()) || x < 0) return false;
  const auto& row = rows_[static_cast<std::size_t>(y)];
  return x < static_cast<int32_t>(row.size()) && row[static_cast<std::size_t>(x)] != 0;
}

bool DotPage::cover(int64_t x, int64_t y, int64_t w, int64_t h) {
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
  if (static_cast<int32_t>(row.size()) <= x) row.resize(static_cast<std::size_t>(width_), 0);
  row[static_cast<std::size_t>(x)] = 1;
}

}  // namespace printpreview
