#include "platform/core/zeroed_buffer.h"

#include <sys/mman.h>
#include <unistd.h>

#include <cstring>
#include <new>

namespace pc {

namespace {
size_t PageBytes() {
  static const size_t bytes = static_cast<size_t>(sysconf(_SC_PAGESIZE));
  return bytes;
}

// Whether giving pages back really zeroes them. Linux refills private anonymous pages given
// back with MADV_DONTNEED with zeroes; other hosts (a WebAssembly runtime) may answer madvise
// with success and keep the old bytes, so there it is tried once on a page of its own.
bool GivingBackZeroes() {
#ifdef __linux__
  return true;
#else
  static const bool zeroes = [] {
    const size_t page = PageBytes();
    void* p = mmap(nullptr, page, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (p == MAP_FAILED) return false;
    auto* bytes = static_cast<volatile uint8_t*>(p);
    bytes[0] = 0xA5;
    bytes[page - 1] = 0xA5;
    const bool zeroed =
        madvise(p, page, MADV_DONTNEED) == 0 && bytes[0] == 0 && bytes[page - 1] == 0;
    munmap(p, page);
    return zeroed;
  }();
  return zeroes;
#endif
}
}  // namespace

ZeroedBuffer::~ZeroedBuffer() {
  release();
}

void ZeroedBuffer::release() {
  if (data_) munmap(data_, mapped_);
  data_ = nullptr;
  size_ = mapped_ = 0;
}

void ZeroedBuffer::reset(size_t bytes) {
  release();
  if (bytes == 0) return;
  const size_t page = PageBytes();
  const size_t mapped = (bytes + page - 1) / page * page;
  void* p = mmap(nullptr, mapped, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
  if (p == MAP_FAILED) throw std::bad_alloc();
  data_ = static_cast<uint8_t*>(p);
  size_ = bytes;
  mapped_ = mapped;
}

void ZeroedBuffer::zero(size_t count) {
  if (count > size_) count = size_;
  const size_t whole = count / PageBytes() * PageBytes();
  // Pages given back read as zero when next touched, where the host does so; the tail is
  // written.
  if (whole > 0 && !(GivingBackZeroes() && madvise(data_, whole, MADV_DONTNEED) == 0))
    std::memset(data_, 0, whole);
  std::memset(data_ + whole, 0, count - whole);
}

}  // namespace pc
