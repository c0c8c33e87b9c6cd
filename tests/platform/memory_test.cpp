#include <gtest/gtest.h>

#include "tests/support/machine_fixture.h"

namespace {

using testing_support::MachineTest;
using MemoryTest = MachineTest;

TEST_F(MemoryTest, SegmentOffsetPairsNameLinearAddresses) {
  pc::Memory& m = machine().memory();
  m.write8(0x1234, 0x0010, 0xAB);
  EXPECT_EQ(m.read8(0x1235, 0x0000), 0xAB);
  m.write16(0x2000, 0xFFFF, 0x1234);  // crosses into the next paragraph run
  EXPECT_EQ(m.read8(0x2FFFF), 0x34);
  EXPECT_EQ(m.read8(0x30000), 0x12);
}

TEST_F(MemoryTest, RomIgnoresWritesAndTheHighMemoryAreaIsRam) {
  pc::Memory& m = machine().memory();
  const uint8_t before = m.read8(0xF0000);
  m.write8(0xF000, 0x0000, static_cast<uint8_t>(before + 1));
  EXPECT_EQ(m.read8(0xF0000), before);
  m.write8(0xFFFF, 0x0010, 0x5A);  // linear 100000h
  EXPECT_EQ(m.read8(0x100000), 0x5A);
}

TEST_F(MemoryTest, EveryVectorPointsAtAnIretInTheSystemRom) {
  pc::Memory& m = machine().memory();
  for (uint32_t n : {0x00u, 0x10u, 0x21u, 0xFFu}) {
    const uint16_t off = m.read16(n * 4);
    const uint16_t seg = m.read16(n * 4 + 2);
    EXPECT_EQ(m.read8(seg, off), 0xCF) << "vector " << n;
  }
}

TEST_F(MemoryTest, FreeArrayMemoryIsTheFarHeap) {
  EXPECT_EQ(machine().freeArrayBytes(), (pc::kFarHeapEndSegment - pc::kFarHeapFirstSegment) * 16u);
  const auto block = machine().farHeap().allocate(0x1000);
  ASSERT_TRUE(block.has_value());
  EXPECT_EQ(*block, pc::kFarHeapFirstSegment);
  EXPECT_EQ(machine().freeArrayBytes(),
            (pc::kFarHeapEndSegment - pc::kFarHeapFirstSegment - 0x1000) * 16u);
}

}  // namespace
