// Printer streams crafted to make the print preview work hard.
#pragma once

#include <string>

namespace testing_support {

// 24-pin pages of 8192 x 16344 dots, just inside the preview's limit of 2^27 dots, each in
// about 31 KB: a blank band 8192 columns wide, then a one-column band of set dots every 24
// rows, so that every row of the page holds a dot.
inline std::string LargestPreviewPages(int count) {
  const std::string esc = "\x1b";
  std::string page = esc + "3\x18" + esc + "*\x27" + std::string("\x00\x20", 2) +
                     std::string(8192 * 3, '\0') + "\r\n";
  for (int band = 1; band < 681; ++band)
    page += esc + "*\x27\x01" + std::string(1, '\0') + "\xFF\xFF\xFF\r\n";
  page += esc + "2\f";
  std::string pages;
  for (int i = 0; i < count; ++i) pages += page;
  return pages;
}

}  // namespace testing_support
