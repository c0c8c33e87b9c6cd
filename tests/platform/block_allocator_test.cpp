/*
 * Takes one allocator over 100 to 149 through allocation, refusal, release and reset; each step
 * depends on the runs left by the one before.
 */
#include "platform/core/block_allocator.h"

#include <gtest/gtest.h>

namespace {

TEST(BlockAllocatorTest, FirstFitReusesReleasedRunsAndRefusesWhatDoesNotFit) {
  pc::BlockAllocator a(100, 50);
  EXPECT_EQ(a.allocate(20), 100u);
  EXPECT_EQ(a.allocate(20), 120u);
  EXPECT_FALSE(a.allocate(11).has_value());
  EXPECT_EQ(a.largestFree(), 10u);
  a.release(100);
  EXPECT_EQ(a.largestFree(), 20u);
  EXPECT_EQ(a.allocate(15), 100u);
  // The 5 units at 115 are too few, so this takes 140 to 149.
  EXPECT_EQ(a.allocate(10), 140u);
  EXPECT_EQ(a.largestFree(), 5u);
  a.reset();
  EXPECT_EQ(a.largestFree(), 50u);
}

}  // namespace
