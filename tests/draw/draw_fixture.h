// A machine in a graphics mode, with helpers to look at the screen and at the pixel calls.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "graphics/display/screen_mode.h"
#include "machine/video/video_adapter.h"
#include "platform/core/interrupt_trace.h"
#include "platform/core/registers.h"
#include "tests/support/machine_fixture.h"
#include "tests/support/pixel_compare.h"

namespace testing_support {

// How pixels reach the screen in a test.
enum class Access { kDirect, kBios };

inline const char* AccessName(Access a) {
  return a == Access::kDirect ? "Direct" : "Bios";
}

// One BIOS write-pixel call.
struct PixelWrite {
  int x;
  int y;
  int color;
  friend bool operator==(const PixelWrite&, const PixelWrite&) = default;
};

class DrawTest : public MachineTest {
 protected:
  // Library mode 14 (640x480, 256 colours) by default; BIOS access forces the 0Ch/0Dh road.
  void enterMode(Access access = Access::kDirect, float mode = 14) {
    gs().forceBios = access == Access::kBios ? 1 : 0;
    vorpex::SetScreenMode(mode, 15, 0, 0);
  }

  // Starts recording interrupts afresh.
  void startTrace() {
    machine().trace().clear();
    machine().trace().enable(true);
  }

  // The BIOS write-pixel calls since startTrace, in order.
  std::vector<PixelWrite> pixelWrites() {
    std::vector<PixelWrite> writes;
    for (const auto& r : machine().trace().records()) {
      if (r.number == 0x10 && pc::High(r.in.AX) == 0x0C) {
        writes.push_back({r.in.CX, r.in.DX, pc::Low(r.in.AX)});
      }
    }
    return writes;
  }

  // Bytes of emulated memory at a linear address.
  std::vector<uint8_t> peekBytes(uint32_t linear, size_t count) {
    std::vector<uint8_t> bytes(count);
    for (size_t i = 0; i < count; ++i)
      bytes[i] = machine().memory().read8(linear + static_cast<uint32_t>(i));
    return bytes;
  }
  void pokeBytes(uint32_t linear, const std::vector<uint8_t>& bytes) {
    for (size_t i = 0; i < bytes.size(); ++i)
      machine().memory().write8(linear + static_cast<uint32_t>(i), bytes[i]);
  }

  // Paints the art onto the visible page at absolute (x, y) through the card.
  void paint(int x, int y, const PixelBlock& art) {
    pc::VideoAdapter& video = machine().video();
    for (int row = 0; row < art.height; ++row) {
      for (int column = 0; column < art.width; ++column) {
        video.writePixel(video.activePage(), static_cast<uint16_t>(x + column),
                         static_cast<uint16_t>(y + row), static_cast<uint8_t>(art.at(column, row)));
      }
    }
  }
};

}  // namespace testing_support
