// Bounds-checked reading of a printer stream: every read names what it is reading, so a stream
// that ends early is rejected with the offset and what was cut short.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>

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
  explicit ByteReader(std::span<const uint8_t> data) : data_(data) {}

  bool atEnd() const { return position_ >= data_.size(); }
  std::size_t offset() const { return position_; }
  // The next byte without taking it; the stream must not be at its end.
  uint8_t peek() const { return data_[position_]; }
  // Takes one byte of `what`; rejects the stream when none is left.
  uint8_t take(std::string_view what) {
    if (atEnd()) reject("the stream ends inside " + std::string(what));
    return data_[position_++];
  }
  // Takes `count` bytes of `what` at once.
  std::span<const uint8_t> take(std::size_t count, std::string_view what) {
    if (count > data_.size() - position_)
      reject("the stream ends inside " + std::string(what) + ": " + std::to_string(count) +
             " bytes announced, " + std::to_string(data_.size() - position_) + " left");
    const auto bytes = data_.subspan(position_, count);
    position_ += count;
    return bytes;
  }
  // Rejects the stream at the current offset.
  [[noreturn]] void reject(const std::string& message) const { rejectAt(position_, message); }
  [[noreturn]] static void rejectAt(std::size_t offset, const std::string& message) {
    throw StreamError(offset, message);
  }

 private:
  std::span<const uint8_t> data_;
  std::size_t position_ = 0;
};

// "41h": a byte as messages show it.
inline std::string HexByte(uint8_t byte) {
  static constexpr char kDigits[] = "0123456789ABCDEF";
  return std::string{kDigits[byte >> 4], kDigits[byte & 0xF], 'h'};
}

}  // namespace printpreview
