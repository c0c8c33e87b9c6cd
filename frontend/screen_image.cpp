/*
 * Turns the machine's visible picture into packed pixels and words its video mode as a short
 * title.
 */
#include "frontend/screen_image.h"

#include "machine/machine.h"
#include "machine/video/video_adapter.h"

namespace pc {

void CaptureScreen(Machine& machine, ScreenImage& image) {
  const Picture picture = machine.video().visiblePicture();
  image.width = picture.width;
  image.height = picture.height;
  // The caller's buffer is resized to fit, and the cast widens width before the multiplication.
  image.pixels.resize(static_cast<std::size_t>(picture.width) * picture.height);
  const uint8_t* rgb = picture.rgb.data();
  for (uint32_t& pixel : image.pixels) {
    // Three bytes make one pixel, red highest: 12h, 34h, 56h become 0x00123456.
    pixel = static_cast<uint32_t>(rgb[0]) << 16 | static_cast<uint32_t>(rgb[1]) << 8 | rgb[2];
    rgb += 3;
  }
}

std::string ModeTitle(Machine& machine) {
  const VideoMode& mode = machine.video().mode();
  constexpr std::string_view kTimes = " \u00D7 ";
  // Text modes are named by their cells, as in "80 × 25 text", graphics modes by pixels and
  // colours.
  if (mode.isText())
    return std::to_string(mode.columns()) + std::string(kTimes) + std::to_string(mode.rows()) +
           " text";
  std::string colours;
  switch (mode.kind) {
    case ModeKind::kPlanar16: colours = "16"; break;
    case ModeKind::kPacked256: colours = "256"; break;
    case ModeKind::kDirect15: colours = "32768"; break;
    case ModeKind::kDirect16: colours = "65536"; break;
    // Every kind not listed above is titled as 16.7 million colours.
    default: colours = "16.7 million"; break;
  }
  return std::to_string(mode.width_px) + std::string(kTimes) + std::to_string(mode.height_px) +
         ", " + colours + " colours";
}

}  // namespace pc
