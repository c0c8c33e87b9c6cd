// First-fit allocation of blocks inside one range of memory: the near heap of the program's
// data segment (in bytes) and the far heap for arrays (in paragraphs).
#pragma once

#include <cstdint>
#include <map>
#include <optional>

namespace pc {

class BlockAllocator {
 public:
  // Manages units [first, first + count).
  BlockAllocator(uint32_t first, uint32_t count);

  void reset();
  // Start of a new block of `count` units, or nothing when no free run is long enough.
  std::optional<uint32_t> allocate(uint32_t count);
  // Gives back a block that allocate returned; anything else is ignored.
  void release(uint32_t start);
  // Length of the longest free run, in units.
  uint32_t largestFree() const;

  uint32_t first() const { return first_; }
  uint32_t count() const { return count_; }

 private:
  uint32_t first_;
  uint32_t count_;
  std::map<uint32_t, uint32_t> used_;  // start -> length
};

}  // namespace pc
