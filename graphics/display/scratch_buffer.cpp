/*
 * Holds a near-heap block from constructor to destructor, so an offset given to a service is valid
 * only while the object lives.
 */
#include "graphics/display/scratch_buffer.h"

#include <stdexcept>

#include "platform/core/block_allocator.h"
#include "platform/host_services.h"
#include "platform/platform.h"

namespace vorpex {

ScratchBuffer::ScratchBuffer(uint16_t bytes) : segment_(pc::DataSegment()) {
  const auto start = pc::NearHeap().allocate(bytes);
  // A throw here skips the destructor, so nothing is released that was never allocated.
  if (!start) throw std::runtime_error("the data segment has no room for a work buffer");
  offset_ = static_cast<uint16_t>(*start);
}

ScratchBuffer::~ScratchBuffer() {
  pc::NearHeap().release(offset_);
}

uint8_t ScratchBuffer::byte(uint16_t at) const {
  return pc::PeekByte(segment_, static_cast<uint16_t>(offset_ + at));
}

uint16_t ScratchBuffer::word(uint16_t at) const {
  // Bytes 34h, 12h read as 1234h.
  return static_cast<uint16_t>(byte(at) | (byte(static_cast<uint16_t>(at + 1)) << 8));
}

void ScratchBuffer::setByte(uint16_t at, uint8_t value) {
  pc::PokeByte(segment_, static_cast<uint16_t>(offset_ + at), value);
}

}  // namespace vorpex
