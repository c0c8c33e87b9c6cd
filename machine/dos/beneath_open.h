// Opening a file beneath a directory so that no symbolic link leads out of it: the kernel's
// openat2 with RESOLVE_BENEATH, or where the kernel lacks it a walk that opens one part at a
// time and follows no link at all.
#pragma once

#include <sys/types.h>
#include <unistd.h>

#include <string>
#include <utility>

namespace pc {

// A host file descriptor, closed when it goes; -1 when there is none.
class Descriptor {
 public:
  explicit Descriptor(int fd = -1) : fd_(fd) {}
  ~Descriptor() {
    if (fd_ >= 0) ::close(fd_);
  }
  Descriptor(Descriptor&& other) noexcept : fd_(std::exchange(other.fd_, -1)) {}
  Descriptor& operator=(Descriptor&& other) noexcept {
    std::swap(fd_, other.fd_);
    return *this;
  }
  int get() const { return fd_; }
  bool valid() const { return fd_ >= 0; }

 private:
  int fd_;
};

// open(2) of path relative to the directory descriptor, resolved beneath it; path has no ".."
// parts. -1 with errno on failure (EXDEV or ELOOP when a link would lead out).
int OpenBeneath(int directory, const std::string& path, int flags, mode_t mode);
// The walk alone: every part but the last is a directory entered without following a link,
// the last is opened with O_NOFOLLOW.
int OpenBeneathByWalk(int directory, const std::string& path, int flags, mode_t mode);

}  // namespace pc
