// A buffer in the program's data segment for the span of one operation, for services that
// take a segment:offset (mode information, palette tables).
#pragma once

#include <cstdint>

namespace vorpex {

class ScratchBuffer {
 public:
  explicit ScratchBuffer(uint16_t bytes);
  ~ScratchBuffer();
  ScratchBuffer(const ScratchBuffer&) = delete;
  ScratchBuffer& operator=(const ScratchBuffer&) = delete;

  uint16_t segment() const { return segment_; }
  uint16_t offset() const { return offset_; }
  uint8_t byte(uint16_t at) const;
  uint16_t word(uint16_t at) const;  // little-endian
  void setByte(uint16_t at, uint8_t value);

 private:
  uint16_t segment_;
  uint16_t offset_;
};

}  // namespace vorpex
