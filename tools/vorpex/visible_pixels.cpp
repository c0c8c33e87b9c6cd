/*
 * Copies the active page of the current graphics mode, pixel by pixel, into a row-by-row array of
 * palette indexes.
 */
#include "tools/vorpex/visible_pixels.h"

#include "machine/video/video_adapter.h"
#include "tools/vorpex/script_error.h"

namespace vorpex_tool {

VisiblePixels ReadVisiblePixels(pc::Machine& machine) {
  pc::VideoAdapter& video = machine.video();
  const pc::VideoMode& mode = video.mode();
  if (mode.isText()) throw ScriptError("the screen is in a text mode: there are no pixels");
  VisiblePixels p;
  p.width = mode.width_px;
  p.height = mode.height_px;
  p.indexes.reserve(static_cast<std::size_t>(p.width) * p.height);
  // Pixel (x, y) lands at y * width + x: at width 320, (5, 2) is entry 645.
  for (uint32_t y = 0; y < p.height; ++y)
    for (uint32_t x = 0; x < p.width; ++x)
      p.indexes.push_back(
          video.readPixel(video.activePage(), static_cast<uint16_t>(x), static_cast<uint16_t>(y)));
  return p;
}

}  // namespace vorpex_tool
