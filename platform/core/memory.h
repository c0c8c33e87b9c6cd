// The real-mode address space: 1 MiB plus the 64 KiB above it that FFFF:xxxx reaches.
//
//   00000-003FF  interrupt vector table        00400-004FF  BIOS data area
//   00500-9FFFF  conventional RAM              A0000-BFFFF  video windows and text buffer
//   C0000-FFFFF  ROM (video ROM with the fonts at C000h, system ROM at F000h); writes ignored
//   100000-10FFEF  the high memory area
//
// The video range is routed through a page map of 1 KiB pages that the video adapter keeps
// current: a mapped page stores straight into the adapter's memory; an unmapped page goes to
// the adapter's handler (planar modes, windows past the end of video memory).
#pragma once

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>
#include <vector>

#include "platform/core/zeroed_buffer.h"

namespace pc {

// Linear address of segment:offset.
constexpr uint32_t Linear(uint16_t segment, uint16_t offset) {
  return (static_cast<uint32_t>(segment) << 4) + offset;
}

// What the video adapter does with accesses to pages it has not mapped.
class VideoMemoryHandler {
 public:
  virtual ~VideoMemoryHandler() = default;
  virtual uint8_t readUnmapped(uint32_t address) = 0;
  virtual void writeUnmapped(uint32_t address, uint8_t value) = 0;
};

class Memory {
 public:
  static constexpr uint32_t kSize = 0x10FFF0;
  static constexpr uint32_t kVideoStart = 0xA0000;
  static constexpr uint32_t kVideoEnd = 0xC0000;
  static constexpr uint32_t kRomStart = 0xC0000;
  static constexpr uint32_t kRomEnd = 0x100000;
  static constexpr uint32_t kPageBits = 10;
  static constexpr uint32_t kPageSize = 1u << kPageBits;
  static constexpr uint32_t kVideoPages = (kVideoEnd - kVideoStart) >> kPageBits;

  Memory();

  // Zeroes RAM and ROM and unmaps the video range.
  void reset();

  uint8_t read8(uint32_t address) const {
    if (address - kVideoStart < kVideoEnd - kVideoStart) return readVideo(address);
    return address < kSize ? bytes_[address] : 0xFF;
  }
  void write8(uint32_t address, uint8_t value) {
    if (address - kVideoStart < kVideoEnd - kVideoStart) {
      writeVideo(address, value);
    } else if (address < kVideoStart || (address >= kRomEnd && address < kSize)) {
      bytes_[address] = value;
    }
  }
  uint16_t read16(uint32_t address) const {
    return static_cast<uint16_t>(read8(address) | (read8(address + 1) << 8));
  }
  void write16(uint32_t address, uint16_t value) {
    write8(address, static_cast<uint8_t>(value));
    write8(address + 1, static_cast<uint8_t>(value >> 8));
  }

  uint8_t read8(uint16_t segment, uint16_t offset) const { return read8(Linear(segment, offset)); }
  void write8(uint16_t segment, uint16_t offset, uint8_t v) { write8(Linear(segment, offset), v); }
  uint16_t read16(uint16_t segment, uint16_t offset) const {
    return read16(Linear(segment, offset));
  }
  void write16(uint16_t segment, uint16_t offset, uint16_t v) {
    write16(Linear(segment, offset), v);
  }

  // Block copies and fills; they pass through the video routing like single bytes, copying
  // whole runs of RAM and of mapped video pages at once. A block inside one run is copied
  // inline: the pieces of a row on the pixel road are of that kind.
  void readBlock(uint32_t address, uint8_t* out, uint32_t count) const {
    if (const uint8_t* from = oneReadRun(address, count)) {
      std::memcpy(out, from, count);
    } else {
      readRuns(address, out, count);
    }
  }
  void writeBlock(uint32_t address, const uint8_t* in, uint32_t count) {
    if (uint8_t* to = oneWriteRun(address, count)) {
      std::memcpy(to, in, count);
    } else {
      writeRuns(address, in, count);
    }
  }
  void fill(uint32_t address, uint8_t value, uint32_t count) {
    if (uint8_t* to = oneWriteRun(address, count)) {
      std::memset(to, value, count);
    } else {
      fillRuns(address, value, count);
    }
  }

  // A byte at segment:offset, for segments whose 64 KiB lie in the video range: while the same
  // segment's bytes are all mapped one after the other, the byte is stored at once from the
  // host place of the segment's start, the same byte as write8 of the linear address finds.
  void writeWindow(uint16_t segment, uint16_t offset, uint8_t value) {
    if (segment == writeWindow_.segment) [[likely]] {
      writeWindow_.at[offset] = value;
    } else {
      writeWindowAfresh(segment, offset, value);
    }
  }
  uint8_t readWindow(uint16_t segment, uint16_t offset) const {
    if (segment == readWindow_.segment) [[likely]]
      return readWindow_.at[offset];
    return readWindowAfresh(segment, offset);
  }

  // The write view of the one memory that the pixel road works on (the bound machine's),
  // shared by the process so that a stored pixel needs no look-up of its machine: true, with
  // the byte stored, where it shows segment. shareWriteWindow shares this memory's view; any
  // change of any memory's routing empties the shared view, and so does every binding of a
  // machine (forgetSharedWindow). Reads need none: ReadPixel finds its machine anyway.
  static bool writeShared(uint16_t segment, uint16_t offset, uint8_t value) {
    if (segment != sharedWrite_.segment) [[unlikely]]
      return false;
    sharedWrite_.at[offset] = value;
    return true;
  }
  void shareWriteWindow() const { sharedWrite_ = writeWindow_; }
  static void forgetSharedWindow() { sharedWrite_ = {}; }

  // ROM contents are written by the machine's set-up only.
  void writeRom(uint32_t address, const uint8_t* in, uint32_t count);

  // Video routing, kept by the video adapter. A null page pointer means unmapped.
  void setVideoHandler(VideoMemoryHandler* handler) { handler_ = handler; }
  void mapVideoPage(uint32_t page, uint8_t* read, uint8_t* write) {
    readMap_[page] = read;
    writeMap_[page] = write;
    lastRun_ = {};
    forgetWindows();
  }
  // Pages first, first + 1 ... (count at most) read and write the bytes from `at` on, a page
  // after the other, as far as `bytes` reaches; the pages after that are unmapped.
  void mapVideoRun(uint32_t first, uint32_t count, uint8_t* at, uint32_t bytes) {
    const uint32_t end = first + std::min(count, kVideoPages - std::min(first, kVideoPages));
    const uint32_t mapped = std::min(end, first + bytes / kPageSize + (bytes % kPageSize != 0));
    uint32_t page = first;
    lastRun_ = {first, mapped, at};
    forgetWindows();
    for (; page < mapped; ++page, at += kPageSize) {
      readMap_[page] = at;
      writeMap_[page] = at;
    }
    for (; page < end; ++page) {
      readMap_[page] = nullptr;
      writeMap_[page] = nullptr;
    }
  }
  void unmapVideo();

 private:
  uint8_t readVideo(uint32_t address) const {
    const uint32_t rel = address - kVideoStart;
    const uint8_t* p = readMap_[rel >> kPageBits];
    if (p) return p[rel & (kPageSize - 1)];
    return handler_ ? handler_->readUnmapped(address) : 0xFF;
  }
  void writeVideo(uint32_t address, uint8_t value) {
    const uint32_t rel = address - kVideoStart;
    uint8_t* p = writeMap_[rel >> kPageBits];
    if (p) {
      p[rel & (kPageSize - 1)] = value;
    } else if (handler_) {
      handler_->writeUnmapped(address, value);
    }
  }

  // Where count bytes from address are stored when they lie in conventional RAM or in one
  // mapped video page; null otherwise (the block then goes run by run).
  const uint8_t* oneReadRun(uint32_t address, uint32_t count) const {
    if (count == 0) return nullptr;  // nothing to copy, and the caller's pointer may be null
    if (address < kVideoStart && count <= kVideoStart - address) return &bytes_[address];
    const uint32_t rel = address - kVideoStart;
    if (rel < kVideoEnd - kVideoStart && (rel & (kPageSize - 1)) + count <= kPageSize) {
      const uint8_t* page = readMap_[rel >> kPageBits];
      return page ? page + (rel & (kPageSize - 1)) : nullptr;
    }
    return nullptr;
  }
  uint8_t* oneWriteRun(uint32_t address, uint32_t count) {
    if (count == 0) return nullptr;  // nothing to copy, and the caller's pointer may be null
    if (address < kVideoStart && count <= kVideoStart - address) return &bytes_[address];
    const uint32_t rel = address - kVideoStart;
    if (rel < kVideoEnd - kVideoStart && (rel & (kPageSize - 1)) + count <= kPageSize) {
      uint8_t* page = writeMap_[rel >> kPageBits];
      return page ? page + (rel & (kPageSize - 1)) : nullptr;
    }
    return nullptr;
  }
  // How far a run of run bytes from address, stored from `at` on, goes on over the video pages
  // after it that map places right behind it, as far as count reaches.
  template <typename Map>
  uint32_t extendOverPages(const Map& map, uint32_t address, uint32_t run, uint32_t count,
                           const uint8_t* at) const;

  // The segment views: a segment whose 64 KiB are mapped one after the other, and the host
  // place of its first byte. kNoSegment where none is known; any change of the routing forgets
  // them, and the next access through a window looks afresh.
  static constexpr uint32_t kNoSegment = 0x10000;
  template <typename Byte>
  struct SegmentView {
    uint32_t segment = kNoSegment;
    Byte* at = nullptr;
  };
  void forgetWindows() const {
    readWindow_ = {};
    writeWindow_ = {};
    forgetSharedWindow();
  }
  // Where segment's 64 KiB start in host memory when map places them all one after the other;
  // null otherwise.
  template <typename Map>
  auto segmentPlace(const Map& map, uint16_t segment) const -> typename Map::value_type;
  void writeWindowAfresh(uint16_t segment, uint16_t offset, uint8_t value);
  uint8_t readWindowAfresh(uint16_t segment, uint16_t offset) const;

  void readRuns(uint32_t address, uint8_t* out, uint32_t count) const;
  void writeRuns(uint32_t address, const uint8_t* in, uint32_t count);
  void fillRuns(uint32_t address, uint8_t value, uint32_t count);

  // Bytes from address, at most count, before the routing may change (end of RAM, of a video
  // page, of ROM).
  static uint32_t runLength(uint32_t address, uint32_t count);
  // Where a run starting at address is stored, or null when it goes byte by byte (unmapped
  // video pages, ROM for writes, beyond the end).
  const uint8_t* readRun(uint32_t address) const;
  uint8_t* writeRun(uint32_t address);

  ZeroedBuffer bytes_;
  std::array<const uint8_t*, kVideoPages> readMap_{};
  std::array<uint8_t*, kVideoPages> writeMap_{};
  VideoMemoryHandler* handler_ = nullptr;
  // The pages first .. end - 1 that the last mapVideoRun placed one after the other from `at`
  // on, for reads and writes, while no page has been mapped otherwise since (else empty).
  struct PageRun {
    uint32_t first = 0;
    uint32_t end = 0;
    const uint8_t* at = nullptr;
  } lastRun_;
  mutable SegmentView<const uint8_t> readWindow_;
  mutable SegmentView<uint8_t> writeWindow_;
  static SegmentView<uint8_t> sharedWrite_;
};

inline Memory::SegmentView<uint8_t> Memory::sharedWrite_;

}  // namespace pc
