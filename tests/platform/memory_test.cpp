#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <functional>
#include <utility>
#include <vector>

#include "tests/support/machine_fixture.h"

namespace {

using testing_support::MachineTest;
using MemoryTest = MachineTest;

TEST_F(MemoryTest, SegmentOffsetPairsNameLinearAddresses) {
  pc::Memory& m = machine().memory();
  // 1234h * 16 + 10h = 12350h, which is also 1235h:0000h.
  m.write8(0x1234, 0x0010, 0xAB);
  EXPECT_EQ(m.read8(0x1235, 0x0000), 0xAB);
  // The low byte goes to 2FFFFh and the high byte to 30000h; the offset does not wrap back to the
  // start of segment 2000h.
  m.write16(0x2000, 0xFFFF, 0x1234);  // crosses into the next paragraph run
  EXPECT_EQ(m.read8(0x2FFFF), 0x34);
  EXPECT_EQ(m.read8(0x30000), 0x12);
}

TEST_F(MemoryTest, RomIgnoresWritesAndTheHighMemoryAreaIsRam) {
  pc::Memory& m = machine().memory();
  const uint8_t before = m.read8(0xF0000);
  // One more than the present value differs from it whatever the ROM holds, so a write that got
  // through would show.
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
    // CFh is the IRET opcode: calling a vector that nobody has replaced returns at once.
    EXPECT_EQ(m.read8(seg, off), 0xCF) << "vector " << n;
  }
}

TEST_F(MemoryTest, FreeArrayMemoryIsTheFarHeap) {
  EXPECT_EQ(machine().freeArrayBytes(), (pc::kFarHeapEndSegment - pc::kFarHeapFirstSegment) * 16u);
  // The size is in paragraphs of 16 bytes, so 1000h takes 64 KiB off the free figure. The first
  // block starts at the bottom of the heap.
  const auto block = machine().farHeap().allocate(0x1000);
  ASSERT_TRUE(block.has_value());
  EXPECT_EQ(*block, pc::kFarHeapFirstSegment);
  EXPECT_EQ(machine().freeArrayBytes(),
            (pc::kFarHeapEndSegment - pc::kFarHeapFirstSegment - 0x1000) * 16u);
}

// Stands in for the video adapter: records writes to unmapped pages, reads give the low address
// byte.
class RecordingHandler : public pc::VideoMemoryHandler {
 public:
  uint8_t readUnmapped(uint32_t address) override { return static_cast<uint8_t>(address); }
  void writeUnmapped(uint32_t address, uint8_t value) override {
    writes.push_back({address, value});
  }
  std::vector<std::pair<uint32_t, uint8_t>> writes;
};

TEST_F(MemoryTest, BlocksPassThroughTheVideoRoutingPageByPage) {
  pc::Memory& m = machine().memory();
  RecordingHandler handler;
  std::array<uint8_t, pc::Memory::kPageSize> page{};
  m.unmapVideo();
  m.setVideoHandler(&handler);
  m.mapVideoPage(0, page.data(), page.data());  // A0000-A03FF mapped, A0400 onwards not

  const std::vector<uint8_t> bytes = {1, 2, 3, 4};
  // Bytes 1 and 2 land at the end of the mapped page, 3 and 4 in the unmapped page behind it,
  // where the handler receives them one at a time.
  m.writeBlock(0xA03FE, bytes.data(), 4);
  EXPECT_EQ(page[0x3FE], 1);
  EXPECT_EQ(page[0x3FF], 2);
  EXPECT_THAT(handler.writes, testing::ElementsAre(std::pair<uint32_t, uint8_t>{0xA0400, 3},
                                                   std::pair<uint32_t, uint8_t>{0xA0401, 4}));
  std::vector<uint8_t> back(4);
  m.readBlock(0xA03FE, back.data(), 4);
  // The last two values come from the handler, as the low bytes of A0400h and A0401h.
  EXPECT_THAT(back, testing::ElementsAre(1, 2, 0x00, 0x01));

  m.fill(0x9FFFE, 0x77, 4);  // the last two bytes of RAM and the first two of the page
  EXPECT_EQ(m.read8(0x9FFFE), 0x77);
  EXPECT_EQ(m.read8(0x9FFFF), 0x77);
  EXPECT_EQ(page[0], 0x77);
  EXPECT_EQ(page[1], 0x77);

  const uint8_t rom = m.read8(0xFFFFF);
  m.fill(0xFFFFF, 0x11, 2);  // ROM ignores the write; the high memory area takes it
  EXPECT_EQ(m.read8(0xFFFFF), rom);
  EXPECT_EQ(m.read8(0x100000), 0x11);
  m.readBlock(pc::Memory::kSize - 1, back.data(), 2);  // past the end reads FFh
  EXPECT_EQ(back[1], 0xFF);
  // The handler is a local of this test while the machine belongs to the fixture, so the pointer
  // is withdrawn before the handler goes.
  m.setVideoHandler(nullptr);
}

// A block over several pages lands page by page where each page is placed, whether the pages
// were mapped as one run, as a run with a page mapped elsewhere afterwards, or out of order.
TEST_F(MemoryTest, BlocksOverManyPagesLandWhereEachPageIsPlaced) {
  constexpr uint32_t kPage = pc::Memory::kPageSize;
  pc::Memory& m = machine().memory();
  std::vector<uint8_t> store(8 * kPage), other(kPage);
  const auto placeOf = [&](uint32_t page) -> uint8_t* { return &store[page * kPage]; };
  const std::function<void()> layouts[] = {
      [&] { m.mapVideoRun(0, 4, store.data(), 4 * kPage); },
      [&] {
        m.mapVideoRun(0, 4, store.data(), 4 * kPage);
        m.mapVideoPage(2, other.data(), other.data());
      },
      [&] {
        for (uint32_t p = 0; p < 4; ++p) m.mapVideoPage(p, placeOf(7 - p), placeOf(7 - p));
      },
  };
  for (size_t layout = 0; layout < std::size(layouts); ++layout) {
    SCOPED_TRACE(layout);
    m.unmapVideo();
    std::fill(store.begin(), store.end(), 0);
    std::fill(other.begin(), other.end(), 0);
    layouts[layout]();
    std::vector<uint8_t> bytes(3 * kPage);
    for (size_t i = 0; i < bytes.size(); ++i) bytes[i] = static_cast<uint8_t>(i * 7 + 1);
    m.writeBlock(0xA0000 + 100, bytes.data(), static_cast<uint32_t>(bytes.size()));
    m.fill(0xA0000 + 100 + 3 * kPage, 0x5A, 200);
    std::vector<uint8_t> back(bytes.size() + 200);
    m.readBlock(0xA0000 + 100, back.data(), static_cast<uint32_t>(back.size()));
    for (uint32_t i = 0; i < back.size(); ++i) {
      const uint32_t rel = 100 + i;
      const uint8_t want = i < bytes.size() ? bytes[i] : 0x5A;
      ASSERT_EQ(back[i], want) << i;
      ASSERT_EQ(m.read8(0xA0000 + rel), want) << i;
    }
    if (layout == 1) {  // the page mapped elsewhere took its bytes
      EXPECT_EQ(store[2 * kPage + 5], 0);
      EXPECT_EQ(other[5], bytes[2 * kPage + 5 - 100]);
    }
    if (layout == 2) {
      EXPECT_EQ(placeOf(7)[100], bytes[0]);
    }
  }
  m.unmapVideo();
}

// Bytes through a window segment land and read where write8 and read8 of their linear
// addresses do, on a twin memory, whatever places the pages: one run, a run with a page placed
// elsewhere or cut short, pages in reverse, a read place apart from the write place. Each
// segment is used once before its pages are placed anew, so a stale view would show.
TEST_F(MemoryTest, WindowBytesAreTheBytesOfTheirLinearAddresses) {
  constexpr uint32_t kPage = pc::Memory::kPageSize;
  constexpr uint32_t kPages = pc::Memory::kVideoPages;
  struct Side {
    pc::Memory memory;
    RecordingHandler handler;
    std::vector<uint8_t> store = std::vector<uint8_t>(2 * kPages * kPage);
    uint8_t* place(uint32_t page) { return &store[page * kPage]; }
  };
  Side window, linear;
  const std::function<void(Side&)> layouts[] = {
      [](Side&) {},
      [](Side& s) { s.memory.mapVideoPage(70, s.place(kPages + 3), s.place(kPages + 3)); },
      [](Side& s) { s.memory.mapVideoRun(16, kPages, s.place(16), 40 * kPage); },
      [](Side& s) {
        for (uint32_t p = 0; p < kPages; ++p)
          s.memory.mapVideoPage(p, s.place(kPages - 1 - p), s.place(kPages - 1 - p));
      },
      [](Side& s) {
        for (uint32_t p = 0; p < kPages; ++p)
          s.memory.mapVideoPage(p, s.place(p), s.place(kPages + p));
      },
  };
  const uint16_t segments[] = {0xA000, 0xA010, 0xA400, 0xB000, 0xB010, 0x9FFF, 0xFFFF};
  const uint16_t offsets[] = {0, 1, 0x3FF, 0x400, 0x8123, 0xBFFF, 0xC000, 0xD9AB, 0xFFFF};
  for (size_t layout = 0; layout < std::size(layouts); ++layout) {
    for (const uint16_t segment : segments) {
      SCOPED_TRACE(testing::Message() << "layout " << layout << " segment " << std::hex << segment);
      for (Side* s : {&window, &linear}) {
        s->memory.setVideoHandler(&s->handler);
        s->memory.mapVideoRun(0, kPages, s->place(0), kPages * kPage);
      }
      window.memory.writeWindow(segment, 2, 0x11);
      EXPECT_EQ(window.memory.readWindow(segment, 2), window.memory.read8(segment, 2));
      linear.memory.write8(segment, 2, 0x11);
      for (Side* s : {&window, &linear}) layouts[layout](*s);
      for (const uint16_t offset : offsets) {
        const uint8_t value = static_cast<uint8_t>(offset * 5 + layout + 1);
        window.memory.writeWindow(segment, offset, value);
        linear.memory.write8(segment, offset, value);
        ASSERT_EQ(window.memory.readWindow(segment, offset), linear.memory.read8(segment, offset))
            << offset;
      }
      ASSERT_EQ(window.store, linear.store);
      ASSERT_EQ(window.handler.writes, linear.handler.writes);
    }
  }
}

}  // namespace
