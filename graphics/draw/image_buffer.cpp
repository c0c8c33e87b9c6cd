/*
 * Moves header words and rows of bits between the program and emulated memory. A BufferWalk keeps
 * the header's address from construction, so the header stays reachable while store, fetch and
 * advance move through the data. The two row functions share that running position, so rows must
 * be taken in the order stored.
 */
#include "graphics/draw/image_buffer.h"

#include "platform/core/convert.h"
#include "platform/platform.h"

namespace vorpex {

BufferWalk::BufferWalk(float segment, float offset)
    : memory_(pc::MachineMemory()),
      segment_(pc::Unsigned16(pc::ToInt32(segment))),
      offset_(static_cast<uint32_t>(pc::ToInt32(offset))) {
  headerAddress_ = address();
  advance(kBufferHeaderBytes);
}

uint16_t BufferWalk::headerWord(int index) const {
  return memory_.read16(headerAddress_ + 2 * static_cast<uint32_t>(index));
}

void BufferWalk::setHeader(uint16_t first, uint16_t second) {
  memory_.write16(headerAddress_, first);
  memory_.write16(headerAddress_ + 2, second);
}

void BufferWalk::advance(uint32_t count) {
  // Summed in 64 bits so that a large count cannot wrap; offset 0xFFFE plus 4 gives 0x10002, hence
  // one segment step and offset 2.
  const uint64_t target = static_cast<uint64_t>(offset_) + count;
  // Each pass of 65536 is one segment step of 4096 paragraphs.
  if (target > 0xFFFF) {
    const uint64_t steps = target >> 16;
    segment_ += static_cast<uint32_t>(steps * 4096);
    offset_ = static_cast<uint32_t>(target & 0xFFFF);
  } else {
    offset_ = static_cast<uint32_t>(target);
  }
}

void StoreBitRow(const std::vector<uint8_t>& bits, BufferWalk& buffer) {
  const size_t width = bits.size();
  for (size_t first = 0; first < width; first += 8) {
    uint8_t byte = 0;
    // Width 10 takes two bytes, the second filling only bits 7 and 6.
    for (size_t k = 0; k < 8 && first + k < width; ++k) {
      byte = static_cast<uint8_t>(byte | (bits[first + k] << (7 - k)));
    }
    buffer.store(byte);
  }
}

// The caller sizes bits beforehand; an empty row consumes nothing.
void FetchBitRow(BufferWalk& buffer, std::vector<uint8_t>& bits) {
  const size_t width = bits.size();
  for (size_t first = 0; first < width; first += 8) {
    const uint8_t byte = buffer.fetch();
    for (size_t k = 0; k < 8 && first + k < width; ++k) bits[first + k] = (byte >> (7 - k)) & 1;
  }
}

}  // namespace vorpex
