// The video adapter: video memory, the video BIOS (int 10h) and its VESA extension, the DAC.
#pragma once

#include <cstdint>

#include "platform/core/memory.h"
#include "platform/core/registers.h"

namespace pc {

class Machine;

class VideoAdapter : public VideoMemoryHandler {
 public:
  explicit VideoAdapter(Machine& machine) : machine_(machine) {}
  void reset() {}
  void serve(RegisterSet&) {}  // int 10h
  uint8_t inPort(uint16_t) { return 0xFF; }
  void outPort(uint16_t, uint8_t) {}
  uint8_t readUnmapped(uint32_t) override { return 0xFF; }
  void writeUnmapped(uint32_t, uint8_t) override {}

 private:
  [[maybe_unused]] Machine& machine_;
};

}  // namespace pc
