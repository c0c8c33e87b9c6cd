// Pictures as PNG files, in a build without libpng (the web build): none is written.
#include <stdexcept>

#include "machine/video/screenshot.h"

namespace pc {

void WritePng(const Picture&, const std::filesystem::path& path) {
  throw std::runtime_error("cannot write " + path.string() + ": this build writes no PNG files");
}

}  // namespace pc
