/*
 * Passes the adapter's current picture to WritePng; an absolute path is used unchanged, and
 * exceptions reach the caller.
 */
#include "machine/video/screenshot.h"

#include "machine/machine.h"
#include "machine/video/video_adapter.h"

namespace pc {

void SaveScreenshot(Machine& machine, const std::filesystem::path& path) {
  WritePng(machine.video().visiblePicture(),
           path.is_absolute() ? path : machine.currentDirectory() / path);
}

}  // namespace pc
