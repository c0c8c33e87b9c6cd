#include "graphics/mouse/mouse_setup.h"

#include <cmath>

#include "graphics/display/interrupts.h"
#include "platform/core/convert.h"

namespace vorpex {

namespace {

constexpr uint16_t kProbeLimitX = 8000;
constexpr uint16_t kProbeLimitY = 5000;

void Driver(uint16_t function) {
  graphicsState.inRegs.AX = function;
  Interrupt(0x33);
}

// Driver units for a screen coordinate.
uint16_t ToDriver(float screen, float scale) {
  return pc::LowWord(pc::ToInt16(screen * scale));
}

// The largest probe the driver reports back exactly, and how many do.
struct Probe {
  float largest = 0;
  float count = 0;
};

// Probes 0..limit along one axis; the other axis stays at 0.
Probe ProbeAxis(bool horizontal, uint16_t limit) {
  const pc::PointerProbe p =
      pc::ProbeMousePointer(horizontal, limit, graphicsState.inRegs, graphicsState.outRegs);
  return {static_cast<float>(p.largest), static_cast<float>(p.count)};
}

// Grid spacing from a probe; an axis never measured (scale still 0) takes 1 so that the
// conversions stay defined.
float Scale(const Probe& p, float previous) {
  if (p.count > 1) return p.largest / (p.count - 1);
  return previous != 0 ? previous : 1;
}

float ReachableMaximum(float screenMax, float scale) {
  return std::floor(screenMax / scale + 0.001f) * scale;
}

}  // namespace

int16_t MouseReset() {
  GraphicsState& g = graphicsState;
  g.inRegs.AX = 0x3000;  // DOS version: under DOS 1 there is no driver to ask
  Interrupt(0x21);
  const uint8_t major = pc::Low(g.outRegs.AX);
  int16_t result = 0;
  if (major > 1) {
    Driver(0x0000);
    result = static_cast<int16_t>(g.outRegs.AX);
    g.mouseButtons = static_cast<int16_t>(g.outRegs.BX);
    g.mouseCursorColor = 15;
    g.mouseLastX = g.mouseLastY = -1;
  }
  return result;
}

void MouseSetPage(float page) {
  graphicsState.inRegs.BX = pc::LowWord(pc::ToInt16(page));
  Driver(0x001D);
  MouseCalibrate();
  MouseSetRange(0, 0, graphicsState.maxX, graphicsState.maxY);
}

void MouseCalibrate() {
  GraphicsState& g = graphicsState;
  const Probe across = ProbeAxis(true, kProbeLimitX);
  const Probe down = ProbeAxis(false, kProbeLimitY);
  g.mouseScaleX = Scale(across, g.mouseScaleX);
  g.mouseScaleY = Scale(down, g.mouseScaleY);
  g.mouseMaxX = ReachableMaximum(g.maxX, g.mouseScaleX);
  g.mouseMaxY = ReachableMaximum(g.maxY, g.mouseScaleY);
}

void MouseSetRange(float x1, float y1, float x2, float y2) {
  GraphicsState& g = graphicsState;
  float left = x1 >= 0 ? x1 : 0;
  float right = x2 > g.mouseMaxX ? g.mouseMaxX : x2;
  float top = y1 >= 0 ? y1 : 0;
  float bottom = y2 > g.mouseMaxY ? g.mouseMaxY : y2;
  if (!(right > left)) left = 0, right = g.mouseMaxX;
  if (!(bottom > top)) top = 0, bottom = g.mouseMaxY;
  g.inRegs.CX = ToDriver(left, g.mouseScaleX);
  g.inRegs.DX = ToDriver(right, g.mouseScaleX);
  Driver(0x0007);
  g.inRegs.CX = ToDriver(top, g.mouseScaleY);
  g.inRegs.DX = ToDriver(bottom, g.mouseScaleY);
  Driver(0x0008);
  g.mouseRangeX1 = left;
  g.mouseRangeX2 = right;
  g.mouseRangeY1 = top;
  g.mouseRangeY2 = bottom;
}

}  // namespace vorpex
