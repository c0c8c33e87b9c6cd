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

// Packs the page into PNG rows: 1 bit per pixel, most significant first, 1 = white.
std::vector<std::vector<png_byte>> PackRows(const DotPage& page) {
  const std::size_t rowBytes = (static_cast<std::size_t>(page.width()) + 7) / 8;
  std::vector<std::vector<png_byte>> rows(static_cast<std::size_t>(page.height()),
                                          std::vector<png_byte>(rowBytes, 0xFF));
  for (int32_t y = 0; y < page.height(); ++y)
    for (int32_t x = 0; x < page.width(); ++x)
      if (page.dot(x, y)) rows[y][x / 8] &= static_cast<png_byte>(~(0x80 >> (x % 8)));
  return rows;
}

// libpng reports errors by longjmp; everything that owns memory lives outside this function.
bool WriteRows(std::FILE* file, const DotPage& page, png_bytepp rows) {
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
  png_write_image(png, rows);
  png_write_end(png, info);
  png_destroy_write_struct(&png, &info);
  return true;
}

}  // namespace

void WritePagePng(const DotPage& page, const std::filesystem::path& path) {
  auto rows = PackRows(page);
  std::vector<png_bytep> rowPointers;
  for (auto& row : rows) rowPointers.push_back(row.data());
  std::unique_ptr<std::FILE, int (*)(std::FILE*)> file(std::fopen(path.c_str(), "wb"),
                                                       &std::fclose);
  if (!file)
    throw std::runtime_error("cannot create " + path.string() + ": " + std::strerror(errno));
  const bool written = WriteRows(file.get(), page, rowPointers.data());
  const bool closed = std::fclose(file.release()) == 0;
  if (!written || !closed) throw std::runtime_error("cannot write " + path.string());
}

}  // namespace printpreview
