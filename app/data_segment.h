// Variables and small buffers of the program in its data segment, where the DOS call routines
// and the services they reach can address them.
#pragma once

#include <cstdint>
#include <string_view>

namespace keldovar {

// A block of the data segment taken from the near heap for the object's lifetime.
class DataBlock {
 public:
  explicit DataBlock(uint16_t bytes);
  ~DataBlock();
  DataBlock(const DataBlock&) = delete;
  DataBlock& operator=(const DataBlock&) = delete;

  uint16_t offset() const { return offset_; }
  uint16_t at(uint16_t index) const { return static_cast<uint16_t>(offset_ + index); }
  void poke(uint16_t index, uint8_t value) const;
  void pokeWord(uint16_t index, uint16_t value) const;
  void pokeText(uint16_t index, std::string_view text) const;
  uint8_t peek(uint16_t index) const;
  uint16_t peekWord(uint16_t index) const;

 private:
  uint16_t offset_;
};

// The name with leading and trailing spaces removed.
std::string_view TrimSpaces(std::string_view name);

}  // namespace keldovar
