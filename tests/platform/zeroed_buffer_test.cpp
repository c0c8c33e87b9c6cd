#include <gtest/gtest.h>
#include <sys/mman.h>

#include <cstdlib>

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

// Pages in use are written, pages never touched are given back: a buffer with runs of both
// (and a read-only page, which the host may hold as its shared zero page) zeroes alike.
TEST(ZeroedBufferTest, ZeroesRunsOfTouchedAndUntouchedPages) {
  constexpr size_t kPage = 4096;
  pc::ZeroedBuffer b(16 * kPage + 100);
  for (size_t page : {size_t{0}, size_t{1}, size_t{5}, size_t{9}, size_t{10}, size_t{16}})
    for (size_t i = 0; i < kPage && page * kPage + i < b.size(); ++i) b[page * kPage + i] = 7;
  volatile uint8_t read = b[3 * kPage];
  (void)read;
  b.zero(16 * kPage + 50);
  for (size_t i = 0; i < b.size(); ++i) ASSERT_EQ(b[i], i < 16 * kPage + 50 ? 0 : 7) << i;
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

// Whether the host still maps the page at p (mincore fails with ENOMEM on an unmapped one).
bool Mapped(const uint8_t* p) {
  unsigned char held = 0;
  return mincore(const_cast<uint8_t*>(p), 1, &held) == 0;
}

// Once a program leaves its buffers to the process's end, an ending buffer stays mapped; by
// default it unmaps. The setting lasts for the process, so it is made in a child process.
TEST(ZeroedBufferTest, BuffersLeftToTheProcessEndStayMappedWhenTheyEnd) {
  const auto endedBufferStaysMapped = [] {
    const uint8_t* ended = nullptr;
    {
      pc::ZeroedBuffer b(8192);
      ended = b.data();
    }
    return Mapped(ended);
  };
  EXPECT_FALSE(endedBufferStaysMapped());
  EXPECT_EXIT(
      {
        pc::ZeroedBuffer::LeaveMappingsToProcessEnd();
        std::exit(endedBufferStaysMapped() ? 0 : 1);
      },
      testing::ExitedWithCode(0), "");
}

}  // namespace
