#include "tools/printpreview/byte_reader.h"

#include <algorithm>

namespace printpreview {

namespace {
constexpr std::size_t kBlock = 64 * 1024;
}

bool ByteReader::fill(std::size_t count) {
  while (buffer_.size() - next_ < count && !ended_) {
    // Taken bytes are dropped before more are read, so the buffer does not grow with the stream.
    buffer_.erase(buffer_.begin(), buffer_.begin() + static_cast<std::ptrdiff_t>(next_));
    dropped_ += next_;
    next_ = 0;
    const std::size_t have = buffer_.size();
    buffer_.resize(have + std::max(kBlock, count - have));
    const std::size_t got = source_.read(buffer_.data() + have, buffer_.size() - have);
    buffer_.resize(have + got);
    ended_ = got == 0;
  }
  return buffer_.size() - next_ >= count;
}

}  // namespace printpreview
