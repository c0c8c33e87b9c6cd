/*
 * Builds blocks of colour numbers, from a single colour, from text drawings or from the screen of
 * the current machine, and compares two of them for a test. A comparison checks the sizes first,
 * then every pixel, and on a difference saves both blocks as grey PNG files named after the
 * running test. Reading the screen goes through pc::CurrentMachine(), so a machine has to be bound
 * before that call.
 */
#include "tests/support/pixel_compare.h"

#include <png.h>

#include <cstdio>
#include <filesystem>
#include <memory>
#include <sstream>

#include "machine/machine.h"
#include "machine/video/video_adapter.h"

namespace testing_support {

namespace {

// Writes the block as an 8-bit grey PNG; a test aid, so a failure to write is only reported.
void WriteGreyPng(const PixelBlock& block, const std::filesystem::path& path) {
  // Each colour number becomes one grey level by keeping its low 8 bits: colour 15 is written as
  // 15, nearly black, and the -1 of an unknown drawing character as 255, white.
  std::vector<png_byte> grey(block.pixels.begin(), block.pixels.end());
  // libpng takes an array of row pointers; these point into grey, which must stay alive and
  // unresized until the image is written.
  std::vector<png_bytep> rows(static_cast<size_t>(block.height));
  for (size_t y = 0; y < rows.size(); ++y)
    rows[y] = grey.data() + y * static_cast<size_t>(block.width);
  // The deleter closes the file on each return below, the libpng error path included, and is not
  // called when fopen gave null.
  std::unique_ptr<FILE, int (*)(FILE*)> file(std::fopen(path.c_str(), "wb"), &std::fclose);
  if (!file) {
    ADD_FAILURE() << "cannot write " << path;
    return;
  }
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png_create_info_struct(png);
  // libpng reports errors by a long jump back here; nothing with a destructor is made below.
  if (setjmp(png_jmpbuf(png))) {
    png_destroy_write_struct(&png, &info);
    return;
  }
  png_init_io(png, file.get());
  png_set_IHDR(png, info, static_cast<png_uint_32>(block.width),
               static_cast<png_uint_32>(block.height), 8, PNG_COLOR_TYPE_GRAY, PNG_INTERLACE_NONE,
               PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  png_write_info(png, info);
  png_write_image(png, rows.data());
  png_write_end(png, nullptr);
  png_destroy_write_struct(&png, &info);
}

// Parameterised tests have slashes in their names, which would read as directories:
// All/Draw.Line/0 with "actual" gives All_Draw.Line_0.actual.png. The name is relative, so the
// file lands in the working directory.
std::string OutputName(const char* which) {
  const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
  std::string name = info ? std::string(info->test_suite_name()) + "." + info->name() : "pixels";
  for (char& c : name) {
    if (c == '/') c = '_';
  }
  return name + "." + which + ".png";
}

}  // namespace

PixelBlock SolidBlock(int width, int height, int color) {
  return PixelBlock{width, height, std::vector<int>(static_cast<size_t>(width * height), color)};
}

PixelBlock PixelArt(std::initializer_list<std::string_view> rows, std::map<char, int> legend) {
  // try_emplace leaves an entry of the caller's alone, so a legend may give '.' another colour
  // than 0.
  legend.try_emplace('.', 0);
  PixelBlock block;
  block.height = static_cast<int>(rows.size());
  block.width = rows.size() == 0 ? 0 : static_cast<int>(rows.begin()->size());
  for (const std::string_view row : rows) {
    if (static_cast<int>(row.size()) != block.width) {
      ADD_FAILURE() << "pixel art rows differ in length: \"" << row << "\"";
    }
    for (int x = 0; x < block.width; ++x) {
      // A short row is filled up with '.' and a long one cut at the first row's width, so the
      // block still holds width times height pixels after the reported failure.
      const char c = x < static_cast<int>(row.size()) ? row[static_cast<size_t>(x)] : '.';
      const auto colour = legend.find(c);
      if (colour == legend.end()) {
        ADD_FAILURE() << "pixel art character '" << c << "' has no colour";
        // The placeholder keeps later pixels in their places; ADD_FAILURE does not stop the
        // function.
        block.pixels.push_back(-1);
      } else {
        block.pixels.push_back(colour->second);
      }
    }
  }
  return block;
}

PixelBlock ScreenPixels(int x, int y, int width, int height) {
  const pc::VideoAdapter& video = pc::CurrentMachine().video();
  PixelBlock block{width, height, {}};
  block.pixels.reserve(static_cast<size_t>(width) * static_cast<size_t>(height));
  for (int row = 0; row < height; ++row) {
    for (int column = 0; column < width; ++column) {
      block.pixels.push_back(video.readPixel(video.activePage(), static_cast<uint16_t>(x + column),
                                             static_cast<uint16_t>(y + row)));
    }
  }
  return block;
}

::testing::AssertionResult SamePixels(const PixelBlock& actual, const PixelBlock& expected) {
  // Checked first because the loops below use the actual block's bounds to index both.
  if (actual.width != expected.width || actual.height != expected.height) {
    return ::testing::AssertionFailure()
           << "size " << actual.width << "x" << actual.height << ", expected " << expected.width
           << "x" << expected.height;
  }
  int differing = 0;
  std::ostringstream first;
  for (int y = 0; y < actual.height; ++y) {
    for (int x = 0; x < actual.width; ++x) {
      if (actual.at(x, y) == expected.at(x, y)) continue;
      // The count goes up for each difference, but only the first in row order is described.
      if (differing++ == 0) {
        first << "first at (" << x << ", " << y << "): " << actual.at(x, y) << ", expected "
              << expected.at(x, y);
      }
    }
  }
  if (differing == 0) return ::testing::AssertionSuccess();
  // A second mismatch in the same test uses the same two names and overwrites the earlier images.
  const std::string actualName = OutputName("actual");
  const std::string expectedName = OutputName("expected");
  WriteGreyPng(actual, actualName);
  WriteGreyPng(expected, expectedName);
  return ::testing::AssertionFailure() << differing << " pixel(s) differ; " << first.str()
                                       << " (written " << actualName << ", " << expectedName << ")";
}

}  // namespace testing_support
