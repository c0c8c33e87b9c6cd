#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "machine/cpu/cpu8086.h"
#include "platform/core/program_stop.h"
#include "tests/support/machine_fixture.h"

namespace {

using testing_support::MachineTest;

class Cpu8086Test : public MachineTest {
 protected:
  static constexpr uint16_t kCode = 0x0400;  // where the routines go, in the data segment

  void load(const std::vector<uint8_t>& code) {
    machine().memory().writeBlock(pc::Linear(machine().dataSegment(), kCode), code.data(),
                                  static_cast<uint32_t>(code.size()));
  }
  uint16_t word(uint16_t offset) {
    return machine().memory().read16(machine().dataSegment(), offset);
  }
  std::string stopReport(const std::vector<uint8_t>& code) {
    load(code);
    try {
      machine().cpu().callFar(machine().dataSegment(), kCode, {});
    } catch (const pc::ProgramStop& stop) {
      EXPECT_NE(stop.exitStatus(), 0);
      return stop.what();
    }
    return "no stop";
  }
};

// A routine in the shape of the program's DOS call routines: it takes two result addresses,
// asks DOS for its version through INT 21h and stores AX and the flags through the arguments.
TEST_F(Cpu8086Test, FarCallPassesArgumentAddressesAndIntReachesTheDispatcher) {
  load({
      0x55,              // push bp
      0x89, 0xE5,        // mov bp, sp
      0x1E,              // push ds
      0xB8, 0x00, 0x30,  // mov ax, 3000h
      0xBA, 0x00, 0x10,  // mov dx, 1000h
      0x8E, 0xDA,        // mov ds, dx
      0xCD, 0x21,        // int 21h
      0x89, 0xC3,        // mov bx, ax
      0x9F,              // lahf
      0x1F,              // pop ds
      0x8B, 0x7E, 0x06,  // mov di, [bp+6]   (second argument pushed: the last)
      0x89, 0x1D,        // mov [di], bx
      0x8B, 0x7E, 0x08,  // mov di, [bp+8]   (first argument)
      0x89, 0x05,        // mov [di], ax
      0x5D,              // pop bp
      0xCA, 0x04, 0x00,  // retf 4
  });
  machine().trace().enable(true);
  const pc::RegisterSet out =
      machine().cpu().callFar(machine().dataSegment(), kCode, {0x200, 0x202});
  ASSERT_EQ(machine().trace().records().size(), 1u);
  EXPECT_EQ(machine().trace().records()[0].number, 0x21);
  EXPECT_EQ(machine().trace().records()[0].in.AX, 0x3000);
  EXPECT_EQ(word(0x202), out.BX);  // the version word, kept in BX
  EXPECT_EQ(pc::Low(word(0x202)), 5);
  EXPECT_EQ(word(0x200) >> 8, 0x02);  // LAHF: carry clear, bit 1 set
  EXPECT_EQ(pc::Low(word(0x200)), pc::Low(out.BX));
}

TEST_F(Cpu8086Test, ByteRegistersAndAddressingForms) {
  load({
      0xB4, 0x12,              // mov ah, 12h
      0xB0, 0x34,              // mov al, 34h
      0xBB, 0x00, 0x03,        // mov bx, 0300h
      0xBE, 0x10, 0x00,        // mov si, 0010h
      0x88, 0x60, 0x02,        // mov [bx+si+2], ah
      0x89, 0x87, 0x20, 0x00,  // mov [bx+0020h], ax
      0x8A, 0x28,              // mov ch, [bx+si]
      0x8B, 0x16, 0x12, 0x03,  // mov dx, [0312h]
      0x8C, 0xDD,              // mov bp, ds
      0x06,                    // push es
      0x58,                    // pop ax
      0xCB,                    // retf
  });
  machine().memory().write8(machine().dataSegment(), 0x310, 0x77);
  const pc::RegisterSet out = machine().cpu().callFar(machine().dataSegment(), kCode, {});
  EXPECT_EQ(machine().memory().read8(machine().dataSegment(), 0x312), 0x12);
  EXPECT_EQ(word(0x320), 0x1234);
  EXPECT_EQ(out.DX, 0x0012);  // [0312h] = 12h, [0313h] = 0
  EXPECT_EQ(pc::High(out.CX), 0x77);
  EXPECT_EQ(out.BP, machine().dataSegment());
  EXPECT_EQ(out.AX, machine().dataSegment());  // ES starts as the data segment
}

TEST_F(Cpu8086Test, OtherOpcodesStopNamingOpcodeAndAddress) {
  struct Case {
    std::vector<uint8_t> code;
    std::string report;
  };
  const std::vector<Case> cases = {
      {{0x90}, "unknown instruction 90h at 1000:0400"},              // NOP
      {{0x55, 0x01, 0xC0}, "unknown instruction 01h at 1000:0401"},  // ADD after PUSH BP
      {{0xC3}, "unknown instruction C3h at 1000:0400"},              // near RET
      {{0x8E, 0xC8}, "unknown instruction 8Eh at 1000:0400"},        // MOV CS, AX
  };
  for (const Case& c : cases) EXPECT_THAT(stopReport(c.code), testing::HasSubstr(c.report));
}

TEST_F(Cpu8086Test, AReturnThatLeavesArgumentsOnTheStackStops) {
  load({0xCB});  // retf, but the call pushed one argument
  EXPECT_THROW(machine().cpu().callFar(machine().dataSegment(), kCode, {7}), pc::ProgramStop);
  EXPECT_THAT(stopReport({0xCA, 0x02, 0x00}), testing::HasSubstr("unbalanced stack"));
}

}  // namespace
