// Bounds-checked reading of a printer stream: every read names what it is reading, so a stream
// that ends early is rejected with the offset and what was cut short. Bytes are read from the
// source as they are needed and dropped once taken: the reader holds no more than the largest
// piece taken at once and a block.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "tools/printpreview/byte_source.h"

namespace printpreview {

// A stream the preview does not understand: where and why.
class StreamError : public std::runtime_error {
 public:
  StreamError(std::size_t offset, const std::string& message)
      : std::runtime_error(message), offset_(offset) {}
  std::size_t offset() const { return offset_; }

 private:
  std::size_t offset_;
};

class ByteReader {
 public:
  explicit ByteReader(ByteSource& source) : source_(source) {}

  bool atEnd() { return !fill(1); }
  std::size_t offset() const { return dropped_ + next_; }
  // The byte `ahead` places after the next one without taking anything; 0 past the end.
  uint8_t peek(std::size_t ahead = 0) { return fill(ahead + 1) ? buffer_[next_ + ahead] : 0; }
  // Takes one byte of `what`; rejects the stream when none is left.
  uint8_t take(std::string_view what) {
    if (!fill(1)) reject("the stream ends inside " + std::string(what));
    return buffer_[next_++];
  }
  // Takes `count` bytes of `what` at once; they stay valid until the next read.
  std::span<const uint8_t> take(std::size_t count, std::string_view what) {
    if (!fill(count))
      reject("the stream ends inside " + std::string(what) + ": " + std::to_string(count) +
             " bytes announced, " + std::to_string(buffer_.size() - next_) + " left");
    const std::span<const uint8_t> bytes(buffer_.data() + next_, count);
    next_ += count;
    return bytes;
  }
  // Rejects the stream at the current offset.
  [[noreturn]] void reject(const std::string& message) const { rejectAt(offset(), message); }
  [[noreturn]] static void rejectAt(std::size_t offset, const std::string& message) {
    throw StreamError(offset, message);
  }

 private:
  // Whether `count` bytes are there to take, reading from the source until they are or the
  // stream ends.
  bool fill(std::size_t count);

  ByteSource& source_;
  std::vector<uint8_t> buffer_;  // bytes read and not yet dropped
  std::size_t next_ = 0;         // the next byte to take in buffer_
  std::size_t dropped_ = 0;      // the stream's bytes before buffer_
  bool ended_ = false;           // the source has said it is at its end
};

// The byte that starts an escape sequence in both printer languages.
inline constexpr uint8_t kEsc = 27;

// Reads the stream to its end as the printer languages are laid out: each escape sequence goes
// to escape(start), each byte outside one to plain(start, byte), start being its offset.
template <typename Escape, typename Plain>
void ReadCommands(ByteReader& in, Escape escape, Plain plain) {
  while (!in.atEnd()) {
    const std::size_t start = in.offset();
    const uint8_t b = in.take("the stream");
    if (b == kEsc)
      escape(start);
    else
      plain(start, b);
  }
}

// "41h": a byte as messages show it.
inline std::string HexByte(uint8_t byte) {
  static constexpr char kDigits[] = "0123456789ABCDEF";
  return std::string{kDigits[byte >> 4], kDigits[byte & 0xF], 'h'};
}

}  // namespace printpreview
