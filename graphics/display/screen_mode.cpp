// SetScreenMode: library mode number to hardware mode, from the environment override, the
// VESA search or the user's answer, and the graphics state that every drawing operation uses.
#include "graphics/display/screen_mode.h"

#include <string>

#include "graphics/display/hex_number.h"
#include "graphics/display/interrupts.h"
#include "graphics/display/library_modes.h"
#include "graphics/display/real_text.h"
#include "graphics/display/scratch_buffer.h"
#include "graphics/display/text_screen.h"
#include "graphics/display/vesa_mode_info.h"
#include "graphics/mouse/mouse_setup.h"
#include "platform/core/convert.h"
#include "platform/host_services.h"
#include "platform/terminal.h"

namespace vorpex {

namespace {

constexpr int16_t kNoBank = 0x7FFF;

// The hardware mode named by MODEn for library mode n; 0 when there is none. A value that is
// not a 16-bit hexadecimal number is told and ignored; an empty one is as none.
uint16_t ReadOverride(float mode) {
  const std::string name = "MODE" + ShortestText(mode);
  const auto value = pc::EnvironmentValue(name);
  if (!value || value->empty()) return 0;
  if (const auto number = ParseExactHexNumber(*value)) return *number;
  pc::HostTerminal().writeErr("warning: " + name + "=" + *value +
                              " is not a hexadecimal mode number from 0 to FFFF; it is ignored\n");
  return 0;
}

void BiosSetMode(uint16_t ax) {
  graphicsState.inRegs.AX = ax;
  Interrupt(0x10);
}

void VesaSetMode(uint16_t mode) {
  graphicsState.inRegs.AX = 0x4F02;
  graphicsState.inRegs.BX = mode;
  Interrupt(0x10);
}

uint8_t BiosCurrentMode() {
  graphicsState.inRegs.AX = 0x0F00;
  Interrupt(0x10);
  return pc::Low(graphicsState.outRegs.AX);
}

int16_t VesaCurrentMode() {
  graphicsState.inRegs.AX = 0x4F03;
  Interrupt(0x10);
  return static_cast<int16_t>(graphicsState.outRegs.BX);
}

// Reads the windows of a VESA mode into the state; false when no window reads or none writes.
// A granularity of 0 gives no bank arithmetic, so such a mode counts as having no windows.
bool SetUpWindows(uint16_t mode) {
  GraphicsState& g = graphicsState;
  using namespace vesa;
  ScratchBuffer info(kModeInfoBytes);
  RequestModeInfo(mode, info);

  const uint8_t windowA = info.byte(kWindowAAttributes);
  const uint8_t windowB = info.byte(kWindowBAttributes);
  g.writeWindow = g.readWindow = -1;
  if (windowA != 0) {
    if (windowA & kWindowReadable) g.readWindow = 0;
    if (windowA & kWindowWritable) g.writeWindow = 0;
  }
  if ((g.writeWindow == -1 || g.readWindow == -1) && (windowB & kWindowSupported)) {
    if (g.writeWindow == -1 && (windowB & kWindowWritable)) g.writeWindow = 1;
    if (g.readWindow == -1 && (windowB & kWindowReadable)) g.readWindow = 1;
  }
  const uint16_t granularityKb = info.word(kGranularityKb);
  if (g.writeWindow == -1 || g.readWindow == -1 || granularityKb == 0) return false;

  g.bankSize = 1024 * static_cast<int32_t>(granularityKb);
  g.writeSegment = info.word(g.writeWindow == 0 ? kWindowASegment : kWindowBSegment);
  g.readSegment = info.word(g.readWindow == 0 ? kWindowASegment : kWindowBSegment);
  g.writeBank = g.readBank = kNoBank;
  return true;
}

// Why the hardware mode now current cannot show a graphics library mode's pictures: it is not
// the one asked for (the card does not have it), or it is a text mode (BIOS modes 00h-03h and
// 07h; a VESA mode whose information lacks the graphics bit). Empty when it can.
std::string WhyNotShown(uint16_t hardwareMode) {
  if (graphicsState.biosMode == 1) {
    const uint8_t wanted = hardwareMode & 0x7F;  // bit 7 keeps the memory
    if ((BiosCurrentMode() & 0x7F) != wanted) return "which the video card does not have";
    return wanted <= 3 || wanted == 7 ? "a text mode" : "";
  }
  const uint16_t wanted = hardwareMode & 0x3FFF;  // bits 14 and 15 are set-mode options
  if ((static_cast<uint16_t>(VesaCurrentMode()) & 0x3FFF) != wanted)
    return "which the video card does not have";
  ScratchBuffer info(vesa::kModeInfoBytes);
  vesa::RequestModeInfo(wanted, info);
  return info.word(vesa::kModeAttributes) & vesa::kModeGraphics ? "" : "a text mode";
}

// The override is followed as it is; one that cannot serve a graphics library mode is told.
void WarnUnlessShown(float mode, uint16_t hardwareMode) {
  if (mode == 23 || mode == 24 || mode == 25) return;  // the 132-column text modes
  const std::string why = WhyNotShown(hardwareMode);
  if (why.empty()) return;
  static constexpr char kDigits[] = "0123456789ABCDEF";
  std::string hex;
  for (uint16_t v = hardwareMode; hex.empty() || v != 0; v >>= 4)
    hex.insert(hex.begin(), kDigits[v & 15]);
  pc::HostTerminal().writeErr("warning: MODE" + ShortestText(mode) + " names mode " + hex + "h, " +
                              why + "; it is used as asked, and graphics will not show\n");
}

void OverridePath(float mode, uint16_t hardwareMode) {
  GraphicsState& g = graphicsState;
  g.biosMode = hardwareMode > 255 || mode > 26 ? 0 : 1;
  if (g.biosMode == 1) {
    if (hardwareMode != BiosCurrentMode()) BiosSetMode(hardwareMode);
    g.directAccess = 0;
  } else {
    if (static_cast<int16_t>(hardwareMode) != VesaCurrentMode()) VesaSetMode(hardwareMode);
    if (g.directAccess == 1 && !SetUpWindows(hardwareMode)) g.directAccess = 0;
  }
  WarnUnlessShown(mode, hardwareMode);
}

// The user names a mode; the empty answer has already stopped the program.
void FallbackPath(const LibraryMode& wanted) {
  GraphicsState& g = graphicsState;
  const uint16_t answer = ParseHexNumber(AskForFallbackMode(wanted));
  g.biosMode = 1;
  if (answer > 255) {
    g.biosMode = 0;
    VesaSetMode(answer);
  } else {
    BiosSetMode(answer);
  }
  if (g.biosMode == 1) g.directAccess = 0;
  if (g.directAccess == 1) {
    g.writeWindow = g.readWindow = 0;
    g.bankSize = 65536;
    g.writeSegment = g.readSegment = 0xA000;
    g.writeBank = g.readBank = kNoBank;
  }
}

void SearchPath(const LibraryMode& wanted) {
  GraphicsState& g = graphicsState;
  for (;;) {
    float found = -1;
    FindVesaMode(found, wanted.width, wanted.height, wanted.colors);
    if (found < 4) {
      FallbackPath(wanted);
      return;
    }
    const uint16_t foundMode = pc::LowWord(pc::ToInt32(found));
    const int16_t current = VesaCurrentMode();
    if (found == current) {
      // Already on screen: nothing is set again. Windows that no earlier call has read (the
      // display was in this mode before the program started) are read now.
      if (g.directAccess == 1 && g.bankSize == 0 && !SetUpWindows(foundMode)) g.directAccess = 0;
      return;
    }
    VesaSetMode(foundMode);
    if (g.directAccess == 1 && !SetUpWindows(foundMode)) {
      g.directAccess = 0;
      VesaSetMode(static_cast<uint16_t>(current));
      continue;
    }
    return;
  }
}

void CommonEnd(float mode, int16_t displayPage) {
  GraphicsState& g = graphicsState;
  g.clipOff = 0;
  BiosSetMode(pc::LowWord(0x0500 + displayPage));
  if (mode < 23 && MouseReset() == -1) MouseSetPage(displayPage);
}

}  // namespace

void SetScreenMode(float mode, float color, float page, float displayPage) {
  GraphicsState& g = graphicsState;
  g.page = page < 0 ? 0 : page;
  g.drawColor = color > 0 ? color : 7;
  const int16_t shownPage = pc::ToInt16(displayPage < 0 ? 0 : displayPage);

  const LibraryMode wanted = LookUpLibraryMode(mode);
  g.maxX = wanted.width - 1;
  g.maxY = wanted.height - 1;
  g.viewX1 = g.viewY1 = 0;
  g.viewX2 = g.maxX;
  g.viewY2 = g.maxY;
  g.viewFill = -1;
  g.cursorRow = g.cursorCol = 1;

  if (mode == 0) {
    ReturnToTextScreen();
    return;
  }

  const uint16_t hardwareMode = ReadOverride(mode);
  g.directAccess = wanted.directAllowed ? 1 : 0;
  g.planes = wanted.planes;
  g.bitsPerPixel = wanted.bitsPerPixel;
  if (g.forceBios != 0) g.directAccess = 0;

  if (hardwareMode != 0) {
    OverridePath(mode, hardwareMode);
  } else {
    SearchPath(wanted);
  }
  CommonEnd(mode, shownPage);
}

}  // namespace vorpex
