/*
 * Checks that a ZeroedBuffer starts out zero, clears exactly the prefix asked for and is zero
 * again after a reset.
 */
#include <gtest/gtest.h>

#include "platform/core/zeroed_buffer.h"

namespace {

TEST(ZeroedBufferTest, StartsZeroAndZeroesExactlyTheRangeAsked) {
  for (size_t count : {size_t{0}, size_t{100}, size_t{4096}, size_t{3 * 4096 + 7}, size_t{20000}}) {
    pc::ZeroedBuffer b(20000);
    ASSERT_EQ(b.size(), 20000u);
    for (size_t i = 0; i < b.size(); ++i) ASSERT_EQ(b[i], 0) << i;
    // The pattern runs from 1 to 251, so no byte is zero before the call and each zero found
    // afterwards was written by it.
    for (size_t i = 0; i < b.size(); ++i) b[i] = static_cast<uint8_t>(i % 251 + 1);
    b.zero(count);
    for (size_t i = 0; i < b.size(); ++i)
      ASSERT_EQ(b[i], i < count ? 0 : i % 251 + 1) << "count " << count << " at " << i;
  }
}

TEST(ZeroedBufferTest, ResetGivesAFreshZeroBufferOfTheNewSize) {
  pc::ZeroedBuffer b(10);
  b[9] = 5;
  b.reset(8192);
  EXPECT_EQ(b.size(), 8192u);
  EXPECT_EQ(b[9], 0);
  b.zero(1u << 20);  // more than the buffer: the whole buffer
  EXPECT_EQ(b[8191], 0);
}

}  // namespace
