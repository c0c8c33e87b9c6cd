/*
 * Finds room by walking the blocks in use in address order and taking the first gap that fits.
 * Free space is not recorded, it is whatever lies between the entries of used_, so a released
 * block joins its free neighbours without further work.
 */
#include "platform/core/block_allocator.h"

#include <algorithm>

namespace pc {

BlockAllocator::BlockAllocator(uint32_t first, uint32_t count) : first_(first), count_(count) {}

void BlockAllocator::reset() {
  used_.clear();
}

std::optional<uint32_t> BlockAllocator::allocate(uint32_t count) {
  // An empty block would share its start, the map key, with the next one.
  if (count == 0) count = 1;
  uint32_t gapStart = first_;
  for (const auto& [start, length] : used_) {
    // With first_ 100 and blocks 100-109 and 130-134, a request for 20 stops here at 130, since
    // 130 - 110 is 20, and gets 110.
    if (start - gapStart >= count) break;
    gapStart = start + length;
  }
  if (first_ + count_ - gapStart < count) return std::nullopt;
  used_.emplace(gapStart, count);
  return gapStart;
}

void BlockAllocator::release(uint32_t start) {
  used_.erase(start);
}

uint32_t BlockAllocator::largestFree() const {
  uint32_t best = 0;
  uint32_t gapStart = first_;
  for (const auto& [start, length] : used_) {
    best = std::max(best, start - gapStart);
    gapStart = start + length;
  }
  return std::max(best, first_ + count_ - gapStart);
}

}  // namespace pc
