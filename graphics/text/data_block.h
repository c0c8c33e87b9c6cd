// A block of the program's data segment that lives for one call: where the text operations keep
// the buffers they hand to services by segment and offset.
#pragma once

#include <cstdint>

namespace vorpex {

class DataBlock {
 public:
  // Reserves bytes in the data segment's near heap; stops the program when none are left.
  explicit DataBlock(uint32_t bytes);
  ~DataBlock();
  DataBlock(const DataBlock&) = delete;
  DataBlock& operator=(const DataBlock&) = delete;

  uint16_t segment() const;
  uint16_t offset() const { return offset_; }

 private:
  uint16_t offset_;
};

}  // namespace vorpex
