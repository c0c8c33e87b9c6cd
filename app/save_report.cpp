/*
 * Composes the save message from the caller's name and size and the global graphics state.
 */
#include "app/save_report.h"

#include "graphics/display/graphics_state.h"
#include "platform/host_services.h"
#include "platform/terminal.h"

namespace keldovar {

void ReportSaved(const std::string& name, int32_t width, int32_t height) {
  pc::Terminal& terminal = pc::HostTerminal();
  if (!terminal.errorIsTerminal()) return;
  // Holds the sign's depth only until the mode changes, so RunSign reports before returning to
  // text; 8 bits give 1 << 8 = 256 colours.
  const int bits = static_cast<int>(vorpex::graphicsState.bitsPerPixel);
  const bool imageArray = name.ends_with(".GET");
  terminal.writeErr("keldovar: saved " + name + ": " + std::to_string(width) + " x " +
                    std::to_string(height) + " pixels, " + std::to_string(1 << bits) + " colours" +
                    (imageArray ? " (an image array; vorpex-convert turns it into a PNG)" : "") +
                    "\n");
}

}  // namespace keldovar
