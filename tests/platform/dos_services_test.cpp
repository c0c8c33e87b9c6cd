#include <gtest/gtest.h>

#include "platform/dos/dos_services.h"
#include "tests/support/machine_fixture.h"

namespace {

using testing_support::MachineTest;
using DosServicesTest = MachineTest;

pc::RegisterSet Dos(uint16_t ax) {
  pc::RegisterSet r;
  r.AX = ax;
  pc::CallInterrupt(0x21, r, r);
  return r;
}

TEST_F(DosServicesTest, VersionIsFiveOrMoreInAl) {
  EXPECT_GE(pc::Low(Dos(0x3000).AX), 5);
}

TEST_F(DosServicesTest, GetVectorReadsTheVectorTable) {
  machine().memory().write16(0x43 * 4, 0x1234);
  machine().memory().write16(0x43 * 4 + 2, 0xC000);
  const pc::RegisterSet r = Dos(0x3543);
  EXPECT_EQ(r.ES, 0xC000);
  EXPECT_EQ(r.BX, 0x1234);
  EXPECT_EQ(machine().dos().interruptVector(0x10), (pc::FarPointer{pc::kSystemRomSegment, 0x10}));
}

TEST_F(DosServicesTest, UnknownFunctionAnswersAlZeroAndIsTraced) {
  machine().trace().enable(true);
  const pc::RegisterSet r = Dos(0x77FF);
  EXPECT_EQ(r.AX, 0x7700);
  ASSERT_EQ(machine().trace().records().size(), 1u);
  EXPECT_EQ(machine().trace().records()[0].number, 0x21);
  EXPECT_EQ(machine().trace().records()[0].out.AX, 0x7700);
}

}  // namespace
