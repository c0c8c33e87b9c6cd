// Buffers of screen rectangles in the caller's memory, named by a real-mode segment and offset.
//
// ImageBuffer: word 0 = row length in bits of one plane (width x 8 packed, width x 1 planar),
// word 1 = height; then the rows from top to bottom. Packed (planes 1): one colour byte per
// pixel. Planar (planes 4): per row four plane rows (bit 0, 1, 2, 3 of the colour), each
// ceil(width / 8) bytes, most significant bit leftmost, unused low bits 0.
//
// BitmapBuffer: word 0 = width in pixels, word 1 = height; then per row ceil(width / 8) bytes,
// a 1 bit for every pixel whose colour is not 0, most significant bit leftmost.
//
// Words are little-endian. The header lies in the start segment; the data continues through the
// following linear addresses: when the running offset passes 65535 the segment grows by 4096
// paragraphs and the offset restarts at 0, so a buffer may exceed 64 KiB.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/core/memory.h"

namespace vorpex {

inline constexpr int32_t kBufferHeaderBytes = 4;

// Bytes of one row of bits (a plane row or a bitmap row) for width pixels.
constexpr int32_t BitRowBytes(int32_t width) {
  return (width + 7) / 8;
}

// A walk over a buffer from its header onwards.
class BufferWalk {
 public:
  // segment: a negative value is read as its unsigned 16-bit form.
  BufferWalk(float segment, float offset);

  uint16_t headerWord(int index) const;  // 0: bytes 0-1, 1: bytes 2-3
  void setHeader(uint16_t first, uint16_t second);

  // The next data byte, and a step of the running offset.
  uint8_t fetch() {
    const uint8_t value = memory_.read8(address());
    step();
    return value;
  }
  void store(uint8_t value) {
    memory_.write8(address(), value);
    step();
  }

  // Linear address of the next data byte.
  uint32_t address() const { return segment_ * 16 + offset_; }
  // Skips count data bytes, as count fetches would.
  void advance(uint32_t count);
  // The walk has left the address space: a store from here on changes nothing, so a capture
  // can stop however large its rectangle.
  bool pastMemory() const { return address() >= pc::Memory::kSize; }

 private:
  void step() {
    if (++offset_ > 0xFFFF) {
      segment_ += 4096;
      offset_ = 0;
    }
  }

  pc::Memory& memory_;
  uint32_t headerAddress_;
  uint32_t segment_;  // running segment; may grow past FFFFh
  uint32_t offset_;   // running offset
};

// Stores one row of bits (entries 0 or 1, leftmost first) as bytes, most significant bit
// leftmost, the last byte padded with 0 bits.
void StoreBitRow(const std::vector<uint8_t>& bits, BufferWalk& buffer);
// Fetches the bytes of one row of bits.size() bits into bits.
void FetchBitRow(BufferWalk& buffer, std::vector<uint8_t>& bits);

}  // namespace vorpex
