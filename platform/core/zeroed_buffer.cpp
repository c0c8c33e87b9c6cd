#include "platform/core/zeroed_buffer.h"

#include <sys/mman.h>
#include <unistd.h>

#include <algorithm>
#include <cstring>
#include <new>
#include <vector>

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

// For each page of [data, data + bytes), whether the host holds memory for it (mincore); where
// it cannot tell, every page is taken to be held.
std::vector<bool> PagesHeld(uint8_t* data, size_t bytes) {
  const size_t pages = bytes / PageBytes();
  std::vector<unsigned char> held(pages, 1);
#ifdef __linux__
  if (mincore(data, bytes, held.data()) != 0) std::fill(held.begin(), held.end(), 1);
#else
  (void)data;
#endif
  std::vector<bool> result(pages);
  for (size_t i = 0; i < pages; ++i) result[i] = (held[i] & 1) != 0;
  return result;
}
}  // namespace

bool ZeroedBuffer::leftToProcessEnd_ = false;

ZeroedBuffer::~ZeroedBuffer() {
  if (!leftToProcessEnd_) release();
}

void ZeroedBuffer::LeaveMappingsToProcessEnd() {
  leftToProcessEnd_ = true;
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
  const size_t page = PageBytes();
  const size_t whole = count / page * page;
  // Pages in use are written with zeroes: they are mostly written again at once, and a page
  // given back would fault in afresh. Pages the host holds none of are given back instead, so
  // an untouched buffer stays untouched; where giving back does not zero, they are written.
  const std::vector<bool> held = PagesHeld(data_, whole);
  for (size_t first = 0; first < held.size();) {
    size_t end = first + 1;
    while (end < held.size() && held[end] == held[first]) ++end;
    uint8_t* run = data_ + first * page;
    const size_t bytes = (end - first) * page;
    if (held[first] || !(GivingBackZeroes() && madvise(run, bytes, MADV_DONTNEED) == 0))
      std::memset(run, 0, bytes);
    first = end;
  }
  std::memset(data_ + whole, 0, count - whole);
}

}  // namespace pc
