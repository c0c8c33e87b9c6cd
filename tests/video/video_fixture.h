// A machine with helpers to call int 10h and to look at video memory and the BIOS data area.
#pragma once

#include <cstdint>
#include <fstream>
#include <string>

#include "machine/video/video_adapter.h"
#include "platform/core/memory_map.h"
#include "platform/core/program_stop.h"
#include "tests/support/machine_fixture.h"

namespace video_test {

class VideoTest : public testing_support::MachineTest {
 protected:
  pc::VideoAdapter& video() { return machine().video(); }
  pc::Memory& memory() { return machine().memory(); }

  // int 10h with these registers; returns what the service left.
  pc::RegisterSet int10(uint16_t ax, uint16_t bx = 0, uint16_t cx = 0, uint16_t dx = 0,
                        uint16_t es = 0, uint16_t di = 0, uint16_t bp = 0) {
    pc::RegisterSet r;
    r.AX = ax;
    r.BX = bx;
    r.CX = cx;
    r.DX = dx;
    r.ES = es;
    r.DI = di;
    r.BP = bp;
    machine().interrupt(0x10, r);
    return r;
  }
  void useProfile(const std::string& nameOrPath) {
    pc::Environment e;
    e.set("VORPEX_ADAPTER", nameOrPath);
    restart(e);
  }
  // A card whose profile file (or dump) has this text and should be refused: the first video
  // BIOS call stops the program with status 2 and a message holding `message`.
  void expectProfileRefused(const std::string& text, const std::string& message) {
    SCOPED_TRACE(text);
    const auto path = workDirectory() / "refused.profile";
    std::ofstream(path) << text;
    useProfile(path.string());
    try {
      int10(0x0F00);
      ADD_FAILURE() << "no stop";
    } catch (const pc::ProgramStop& stop) {
      EXPECT_EQ(stop.exitStatus(), 2);
      EXPECT_NE(std::string(stop.what()).find(message), std::string::npos) << stop.what();
    }
  }
  uint8_t bda8(uint16_t offset) { return memory().read8(pc::kBiosDataSegment, offset); }
  uint16_t bda16(uint16_t offset) { return memory().read16(pc::kBiosDataSegment, offset); }
  // A buffer in the program's data segment for ES:DI blocks.
  static constexpr uint16_t kBufferOffset = 0x0400;
  uint16_t dataSegment() { return machine().dataSegment(); }
  uint8_t buf8(uint16_t at) { return memory().read8(dataSegment(), kBufferOffset + at); }
  uint16_t buf16(uint16_t at) { return memory().read16(dataSegment(), kBufferOffset + at); }
};

}  // namespace video_test
