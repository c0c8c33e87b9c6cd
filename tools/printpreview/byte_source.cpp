/*
 * Delivers stream bytes from memory or from a file descriptor in pieces of the caller's size, with
 * 0 marking the end.
 */
#include "tools/printpreview/byte_source.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

namespace printpreview {

std::size_t SpanSource::read(uint8_t* data, std::size_t size) {
  const std::size_t n = std::min(size, bytes_.size());
  std::copy_n(bytes_.begin(), n, data);
  // The view shrinks past the copied bytes, so an exhausted source returns 0.
  bytes_ = bytes_.subspan(n);
  return n;
}

FileSource::FileSource(const std::string& name)
    : name_(name), fd_(name == "-" ? STDIN_FILENO : ::open(name.c_str(), O_RDONLY | O_CLOEXEC)) {}

FileSource::~FileSource() {
  // Neither stdin nor a failed open's -1 is closed.
  if (fd_ > STDIN_FILENO) ::close(fd_);
}

std::size_t FileSource::read(uint8_t* data, std::size_t size) {
  for (;;) {
    const ssize_t n = ::read(fd_, data, size);
    if (n >= 0) return static_cast<std::size_t>(n);
    // An interrupted read is simply repeated.
    if (errno != EINTR) throw ReadError("cannot read " + name_ + ": " + std::strerror(errno));
  }
}

}  // namespace printpreview
