#include "tools/printpreview/png_page.h"

#include <png.h>

#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace printpreview {

namespace {

png_uint_32 PixelsPerMetre(int dpi) {
  return static_cast<png_uint_32>(std::lround(dpi / 0.0254));
}

// The page's row y as a PNG row: 1 bit per pixel, most significant first, 1 = white.
void PngRow(const DotPage& page, int32_t y, std::vector<png_byte>& row) {
  row = page.rowBits(y);
  for (png_byte& b : row) b = static_cast<png_byte>(~b);
}

// Written row by row, so that no second copy of the page is made. libpng reports errors by
// longjmp; everything that owns memory lives outside this function.
bool WriteRows(std::FILE* file, const DotPage& page, std::vector<png_byte>& row) {
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  if (!png) return false;
  png_infop info = png_create_info_struct(png);
  if (!info || setjmp(png_jmpbuf(png))) {
    png_destroy_write_struct(&png, &info);
    return false;
  }
  png_init_io(png, file);
  png_set_IHDR(png, info, static_cast<png_uint_32>(page.width()),
               static_cast<png_uint_32>(page.height()), 1, PNG_COLOR_TYPE_GRAY, PNG_INTERLACE_NONE,
               PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  png_set_pHYs(png, info, PixelsPerMetre(page.dpiX()), PixelsPerMetre(page.dpiY()),
               PNG_RESOLUTION_METER);
  png_write_info(png, info);
  for (int32_t y = 0; y < page.height(); ++y) {
    PngRow(page, y, row);
    png_write_row(png, row.data());
  }
  png_write_end(png, info);
  png_destroy_write_struct(&png, &info);
  return true;
}

}  // namespace

void WritePagePng(const DotPage& page, const std::filesystem::path& path) {
  std::vector<png_byte> row;
  std::unique_ptr<std::FILE, int (*)(std::FILE*)> file(std::fopen(path.c_str(), "wb"),
                                                       &std::fclose);
  if (!file)
    throw std::runtime_error("cannot create " + path.string() + ": " + std::strerror(errno));
  const bool written = WriteRows(file.get(), page, row);
  const bool closed = std::fclose(file.release()) == 0;
  if (!written || !closed) throw std::runtime_error("cannot write " + path.string());
}

}  // namespace printpreview
