#include "platform/core/memory.h"

#include <algorithm>

namespace pc {

Memory::Memory() : bytes_(kSize, 0) {}

void Memory::reset() {
  std::fill(bytes_.begin(), bytes_.end(), 0);
  unmapVideo();
}

void Memory::unmapVideo() {
  readMap_.fill(nullptr);
  writeMap_.fill(nullptr);
}

void Memory::readBlock(uint32_t address, uint8_t* out, uint32_t count) const {
  for (uint32_t i = 0; i < count; ++i) out[i] = read8(address + i);
}

void Memory::writeBlock(uint32_t address, const uint8_t* in, uint32_t count) {
  for (uint32_t i = 0; i < count; ++i) write8(address + i, in[i]);
}

void Memory::writeRom(uint32_t address, const uint8_t* in, uint32_t count) {
  for (uint32_t i = 0; i < count && address + i < kSize; ++i) bytes_[address + i] = in[i];
}

}  // namespace pc
