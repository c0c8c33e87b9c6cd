// Pixel rectangles for tests: drawn as ASCII art, read from the screen, compared with tolerance 0.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <initializer_list>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace testing_support {

// A rectangle of palette indexes, row after row.
struct PixelBlock {
  int width = 0;
  int height = 0;
  std::vector<int> pixels;

  int at(int x, int y) const { return pixels[index(x, y)]; }
  int& at(int x, int y) { return pixels[index(x, y)]; }
  std::size_t index(int x, int y) const {
    return (static_cast<std::size_t>(y) * static_cast<std::size_t>(width)) +
           static_cast<std::size_t>(x);
  }
};

// A block of width x height pixels all of one colour.
PixelBlock SolidBlock(int width, int height, int color);

// ASCII art: one string per row, one character per pixel, each character's colour from the
// legend; '.' is 0 unless the legend names it. Rows of unequal length or characters missing
// from the legend fail the test that builds the block.
PixelBlock PixelArt(std::initializer_list<std::string_view> rows, std::map<char, int> legend);

// The visible page's pixels in the rectangle at absolute (x, y), read from the video card
// without going through the library (no bank moves, no interrupts).
PixelBlock ScreenPixels(int x, int y, int width, int height);

// Success when both blocks have the same size and every pixel is equal. Otherwise the message
// gives the number of differing pixels and the first one with both values, and the two blocks
// are written as PNG files (palette indexes as grey levels) into the current directory.
::testing::AssertionResult SamePixels(const PixelBlock& actual, const PixelBlock& expected);

}  // namespace testing_support
