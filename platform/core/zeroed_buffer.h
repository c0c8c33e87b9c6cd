// A large byte buffer that starts zeroed without touching its memory: pages come from the
// host zeroed when first used. Zeroing a range writes the pages in use and leaves the pages
// never touched (or given back) to the host. For video memory and the address space, of which a
// run uses a small part.
#pragma once

#include <cstddef>
#include <cstdint>

namespace pc {

class ZeroedBuffer {
 public:
  ZeroedBuffer() = default;
  explicit ZeroedBuffer(size_t bytes) { reset(bytes); }
  ~ZeroedBuffer();
  ZeroedBuffer(const ZeroedBuffer&) = delete;
  ZeroedBuffer& operator=(const ZeroedBuffer&) = delete;

  // A new buffer of this many zero bytes; earlier contents and pointers are gone.
  void reset(size_t bytes);
  // From now on buffers that end leave their memory mapped, for the process's end to take
  // back: for a program about to exit, which so spares unmapping (and the other processors'
  // address-translation flushes that unmapping asks for). Reset still unmaps.
  static void LeaveMappingsToProcessEnd();
  // Bytes [0, count) become zero again.
  void zero(size_t count);

  uint8_t& operator[](size_t i) { return data_[i]; }
  const uint8_t& operator[](size_t i) const { return data_[i]; }
  uint8_t* data() { return data_; }
  const uint8_t* data() const { return data_; }
  size_t size() const { return size_; }

 private:
  void release();
  static bool leftToProcessEnd_;

  uint8_t* data_ = nullptr;
  size_t size_ = 0;
  size_t mapped_ = 0;  // bytes mapped from the host: size_ rounded up to whole pages
};

}  // namespace pc
