/*
 * Hands the adapter's visible picture to the PNG writer, after placing a relative path under the
 * machine's directory.
 */
#include "platform/video/screenshot.h"

#include "platform/machine.h"
#include "platform/video/video_adapter.h"

namespace pc {

void SaveScreenshot(Machine& machine, const std::filesystem::path& path) {
  WritePng(machine.video().visiblePicture(),
           path.is_absolute() ? path : machine.currentDirectory() / path);
}

}  // namespace pc
