/*
 * Turns previewed pages and files into values that tests can compare: dots into text rows, a PNG
 * into grey bytes, and a printer stream into a list of pages. ReadPng opens the file and ReadInto
 * decodes it through libpng; a failure in either ends in the same exception.
 */
#include "tests/printer/preview_support.h"

#include <png.h>

#include <cmath>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <memory>
#include <stdexcept>

namespace printer_tests {

std::vector<std::string> DotArt(const printpreview::DotPage& page) {
  std::vector<std::string> rows;
  for (int32_t y = 0; y < page.height(); ++y) {
    std::string row;
    for (int32_t x = 0; x < page.width(); ++x) row += page.dot(x, y) ? '#' : '.';
    rows.push_back(row);
  }
  return rows;
}

namespace {

// libpng reports errors by longjmp; the rows are allocated by the caller.
bool ReadInto(std::FILE* file, PngImage& image) {
  png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  if (!png) return false;
  png_infop info = png_create_info_struct(png);
  // A libpng error, including the png_error call below for a picture that is not greyscale, jumps
  // back to this test with a non-zero value. One branch thus frees the structures for a failed
  // creation and for a later decoding error.
  if (!info || setjmp(png_jmpbuf(png))) {
    png_destroy_read_struct(&png, &info, nullptr);
    return false;
  }
  png_init_io(png, file);
  png_read_info(png, info);
  if (png_get_color_type(png, info) != PNG_COLOR_TYPE_GRAY) png_error(png, "not greyscale");
  // Samples of 1, 2 or 4 bits are widened to 8 and 16-bit ones cut to 8, so a row takes exactly
  // width bytes, as the buffer below assumes. The update call makes libpng apply this before rows
  // are read.
  png_set_expand_gray_1_2_4_to_8(png);
  png_set_strip_16(png);
  png_read_update_info(png, info);
  image.width = png_get_image_width(png, info);
  image.height = png_get_image_height(png, info);
  png_uint_32 xppm = 0, yppm = 0;
  int unit = 0;
  if (png_get_pHYs(png, info, &xppm, &yppm, &unit) && unit == PNG_RESOLUTION_METER) {
    // PNG stores whole pixels per metre, so the density must be rounded back: 300 dpi is stored as
    // 11811, and 11811 * 0.0254 = 299.9994 gives 300. Without this chunk both densities stay 0.
    image.dpiX = static_cast<int>(std::lround(xppm * 0.0254));
    image.dpiY = static_cast<int>(std::lround(yppm * 0.0254));
  }
  image.gray.resize(static_cast<std::size_t>(image.width) * image.height);
  for (uint32_t y = 0; y < image.height; ++y)
    png_read_row(png, image.gray.data() + static_cast<std::size_t>(y) * image.width, nullptr);
  png_read_end(png, nullptr);
  png_destroy_read_struct(&png, &info, nullptr);
  return true;
}

}  // namespace

PngImage ReadPng(const std::filesystem::path& path) {
  std::unique_ptr<std::FILE, int (*)(std::FILE*)> file(std::fopen(path.c_str(), "rb"),
                                                       &std::fclose);
  PngImage image;
  if (!file || !ReadInto(file.get(), image))
    throw std::runtime_error("cannot read " + path.string());
  return image;
}

std::vector<uint8_t> Bytes(const std::string& text) {
  return std::vector<uint8_t>(text.begin(), text.end());
}

std::vector<printpreview::DotPage> ReadPages(std::span<const uint8_t> stream,
                                             printpreview::LineSpacingRules rules) {
  // Pages are copied as they arrive. If the stream is rejected, the exception passes through and
  // the pages collected so far are lost.
  std::vector<printpreview::DotPage> pages;
  printpreview::ReadPrinterStream(
      stream, rules, [&](const printpreview::DotPage& page) { pages.push_back(page); });
  return pages;
}

std::string ReadText(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

}  // namespace printer_tests
