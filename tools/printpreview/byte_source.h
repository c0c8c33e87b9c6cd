// Where a printer stream's bytes come from. The readers take them a block at a time, so a
// stream is never held whole, whatever its length.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <stdexcept>
#include <string>

namespace printpreview {

// The stream could not be read (not a fault of its content).
class ReadError : public std::runtime_error {
 public:
  explicit ReadError(const std::string& message) : std::runtime_error(message) {}
};

class ByteSource {
 public:
  virtual ~ByteSource() = default;
  // Up to `size` bytes into `data`; 0 at the end of the stream. Throws ReadError.
  virtual std::size_t read(uint8_t* data, std::size_t size) = 0;
};

// A stream held in memory.
class SpanSource : public ByteSource {
 public:
  explicit SpanSource(std::span<const uint8_t> bytes) : bytes_(bytes) {}
  std::size_t read(uint8_t* data, std::size_t size) override;

 private:
  std::span<const uint8_t> bytes_;
};

// A file, or stdin for "-", read through its descriptor.
class FileSource : public ByteSource {
 public:
  explicit FileSource(const std::string& name);  // see isOpen
  bool isOpen() const { return fd_ >= 0; }
  ~FileSource() override;
  FileSource(const FileSource&) = delete;
  FileSource& operator=(const FileSource&) = delete;
  std::size_t read(uint8_t* data, std::size_t size) override;

 private:
  std::string name_;
  int fd_;
};

}  // namespace printpreview
