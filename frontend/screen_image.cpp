#include "frontend/screen_image.h"

#include "machine/machine.h"
#include "machine/video/video_adapter.h"

namespace pc {

void CaptureScreen(Machine& machine, ScreenImage& image) {
  const Picture picture = machine.video().visiblePicture();
  image.width = picture.width;
  image.height = picture.height;
  image.pixels.resize(static_cast<std::size_t>(picture.width) * picture.height);
  const uint8_t* rgb = picture.rgb.data();
  for (uint32_t& pixel : image.pixels) {
    pixel = static_cast<uint32_t>(rgb[0]) << 16 | static_cast<uint32_t>(rgb[1]) << 8 | rgb[2];
    rgb += 3;
  }
}

std::string ModeTitle(Machine& machine) {
  const VideoMode& mode = machine.video().mode();
  constexpr const char* kHex = "0123456789ABCDEF";
  std::string number;
  for (int shift = mode.number >= 0x100 ? 8 : 4; shift >= 0; shift -= 4)
    number.push_back(kHex[(mode.number >> shift) & 0xF]);
  return "mode " + number + "h, " + std::to_string(mode.width_px) + "x" +
         std::to_string(mode.height_px);
}

}  // namespace pc
