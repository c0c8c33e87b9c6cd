/*
 * Reads the active page of the emulated adapter into a picture and writes such a picture as a PNG.
 * VisibleScreen fills two parallel arrays, the raw pixel indexes and their colours after the DAC;
 * WritePng uses only the colours and the size. Both report failure by throwing ScriptError, so a
 * script line that uses them ends as a fault.
 */
#include "tools/vorpex/screen_picture.h"

#include <png.h>

#include <cstdio>
#include <memory>

#include "platform/video/video_adapter.h"
#include "tools/vorpex/script_error.h"

namespace vorpex_tool {

namespace {

// 6-bit DAC intensity to 8 bits.
uint8_t Intensity(uint8_t dac) {
  // Adding 31, about half of 63, rounds to the nearest value: 32 gives 8191 / 63 = 130, and 63
  // gives exactly 255.
  return static_cast<uint8_t>((dac * 255 + 31) / 63);
}

}  // namespace

ScreenPicture VisibleScreen(pc::Machine& machine) {
  pc::VideoAdapter& video = machine.video();
  const pc::VideoMode& mode = video.mode();
  if (mode.isText()) throw ScriptError("the screen is in a text mode: there are no pixels");
  const bool planar = mode.kind == pc::ModeKind::kPlanar16;
  ScreenPicture p;
  p.width = mode.width_px;
  p.height = mode.height_px;
  p.indexes.reserve(static_cast<std::size_t>(p.width) * p.height);
  // Sized from the capacity, since indexes is still empty here.
  p.rgb.reserve(p.indexes.capacity() * 3);
  for (uint32_t y = 0; y < p.height; ++y) {
    for (uint32_t x = 0; x < p.width; ++x) {
      const uint8_t index =
          video.readPixel(video.activePage(), static_cast<uint16_t>(x), static_cast<uint16_t>(y));
      // 16-colour modes pass the pixel through the attribute palette to the DAC.
      const pc::DacColour c = video.dacRegister(planar ? video.paletteRegister(index) : index);
      p.indexes.push_back(index);
      p.rgb.insert(p.rgb.end(), {Intensity(c.red), Intensity(c.green), Intensity(c.blue)});
    }
  }
  return p;
}

void WritePng(const ScreenPicture& picture, const std::filesystem::path& path) {
  // The pointer closes the file on each way out, the throws below included.
  const std::unique_ptr<FILE, int (*)(FILE*)> file(std::fopen(path.c_str(), "wb"), &std::fclose);
  if (!file) throw ScriptError("cannot write " + path.string());
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png ? png_create_info_struct(png) : nullptr;
  // One test covers both failures, because info stays null when png could not be made.
  if (!info) {
    png_destroy_write_struct(&png, nullptr);
    throw ScriptError("cannot make a PNG writer");
  }
  // libpng reports an error by jumping back to this point, where setjmp then returns non-zero. It
  // has to stand before the first call that writes, and the structures are freed before the throw.
  if (setjmp(png_jmpbuf(png))) {
    png_destroy_write_struct(&png, &info);
    throw ScriptError("writing " + path.string() + " failed");
  }
  png_init_io(png, file.get());
  png_set_IHDR(png, info, picture.width, picture.height, 8, PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE,
               PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  png_write_info(png, info);
  // Rows are packed without padding, so rgb must hold width * height * 3 bytes. The cast keeps the
  // offset from overflowing 32 bits.
  for (uint32_t y = 0; y < picture.height; ++y)
    png_write_row(png, picture.rgb.data() + static_cast<std::size_t>(y) * picture.width * 3);
  png_write_end(png, nullptr);
  png_destroy_write_struct(&png, &info);
}

}  // namespace vorpex_tool
