/*
 * Checks what pc::CallInterrupt passes to the machine and what it hands back, using interrupt 0x60
 * and the machine's trace. The trace must be enabled before the call, since the newest record is
 * then read as the registers received. Input and output sets are compared separately, so a change
 * made on the way in shows up in both.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "tests/support/machine_fixture.h"

namespace {

using testing_support::MachineTest;

class CallInterruptTest : public MachineTest {
 protected:
  // Raises an interrupt that no service answers, so the trace shows what the machine received.
  pc::InterruptRecord raise(const pc::RegisterSet& in, pc::RegisterSet& out) {
    machine().trace().enable(true);
    pc::CallInterrupt(0x60, in, out);
    // The record is returned by value, so it stays valid whatever the trace does later.
    return machine().trace().records().back();
  }
};

TEST_F(CallInterruptTest, FlagsAreMaskedToStatusAndControlBits) {
  pc::RegisterSet in, out;
  in.FLAGS = 0xFFFF;
  // 0xFFFF AND 0x0FD5 leaves 0x0FD5, and the same masked value comes back to the caller.
  EXPECT_EQ(raise(in, out).in.FLAGS, 0x0FD5);
  EXPECT_EQ(out.FLAGS, 0x0FD5);
}

TEST_F(CallInterruptTest, FfffSegmentsMeanTheDataSegmentAndOtherValuesAreLoaded) {
  struct Case {
    uint16_t ds, es, wantDs, wantEs;
  };
  const uint16_t data = machine().dataSegment();
  // Each segment is replaced on its own, and 0 is an ordinary value that gets loaded, not a second
  // way to ask for the default.
  for (const Case& c : {Case{0xFFFF, 0xFFFF, data, data}, Case{0, 0xFFFF, 0, data},
                        Case{0xFFFF, 0xA000, data, 0xA000}, Case{0x1234, 0, 0x1234, 0}}) {
    pc::RegisterSet in, out;
    in.DS = c.ds;
    in.ES = c.es;
    const auto record = raise(in, out);
    EXPECT_EQ(record.in.DS, c.wantDs);
    EXPECT_EQ(record.in.ES, c.wantEs);
    EXPECT_EQ(out.DS, c.wantDs);
    EXPECT_EQ(out.ES, c.wantEs);
  }
}

TEST_F(CallInterruptTest, AllTenRegistersReachTheServiceAndComeBack) {
  // Flags must fit the mask 0x0FD5 for the sets to compare equal: 0x0001 survives, while 8 would
  // come back as 0.
  pc::RegisterSet in{1, 2, 3, 4, 5, 6, 7, 0x0001, 9, 10};
  pc::RegisterSet out;
  const auto record = raise(in, out);
  EXPECT_EQ(record.number, 0x60);
  EXPECT_EQ(record.in, in);
  EXPECT_EQ(out, in);
}

// inRegs lives in the graphics state across calls, so ES and DI from the first call go out again
// with the second.
TEST_F(CallInterruptTest, AFieldNobodySetKeepsItsOldValue) {
  vorpex::GraphicsState& s = gs();
  s.inRegs.ES = 0x2000;
  s.inRegs.DI = 0x0100;
  machine().trace().enable(true);
  pc::CallInterrupt(0x60, s.inRegs, s.outRegs);
  s.inRegs.AX = 0x0F00;  // the next call sets AX only
  pc::CallInterrupt(0x60, s.inRegs, s.outRegs);
  const auto& last = machine().trace().records().back();
  EXPECT_EQ(last.in.AX, 0x0F00);
  EXPECT_EQ(last.in.ES, 0x2000);
  EXPECT_EQ(last.in.DI, 0x0100);
}

}  // namespace
