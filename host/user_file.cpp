/*
 * Reads a whole regular file into a string, or throws a UserFileError that says why not. The file
 * is opened first, then its type and size are checked on the open descriptor, and only then is it
 * read in chunks. Descriptor closes the file on a normal return and on a throw alike.
 */
#include "host/user_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <cstring>

namespace pc {
namespace {

// Closes the descriptor on every way out.
class Descriptor {
 public:
  explicit Descriptor(int fd) : fd_(fd) {}
  ~Descriptor() {
    // A failed open leaves a negative number here, and there is nothing to close.
    if (fd_ >= 0) ::close(fd_);
  }
  Descriptor(const Descriptor&) = delete;
  Descriptor& operator=(const Descriptor&) = delete;
  int get() const { return fd_; }

 private:
  int fd_;
};

[[noreturn]] void Refuse(const std::string& reason) {
  throw UserFileError(reason);
}

std::string SystemReason(int error) {
  if (error == ENOENT) return "does not exist";
  return std::string("cannot be read (") + std::strerror(error) + ")";
}

std::string TypeReason(mode_t mode) {
  if (S_ISDIR(mode)) return "is a directory, not a file";
  if (S_ISFIFO(mode)) return "is a FIFO, not a regular file";
  if (S_ISCHR(mode) || S_ISBLK(mode)) return "is a device, not a regular file";
  return "is not a regular file";
}

const std::string kTooLarge = "is larger than 1 MiB";

}  // namespace

std::string ReadUserFile(const std::filesystem::path& path) {
  // O_NONBLOCK: opening a FIFO that no one writes returns at once instead of waiting.
  const Descriptor fd(::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC));
  if (fd.get() < 0) Refuse(SystemReason(errno));
  struct stat status {};
  if (::fstat(fd.get(), &status) != 0) Refuse(SystemReason(errno));
  if (!S_ISREG(status.st_mode)) Refuse(TypeReason(status.st_mode));
  // Refused before any read; a file of exactly 1048576 bytes still passes.
  if (static_cast<std::size_t>(status.st_size) > kUserFileLimit) Refuse(kTooLarge);
  std::string content;
  std::array<char, 16384> chunk;
  for (;;) {
    const ssize_t n = ::read(fd.get(), chunk.data(), chunk.size());
    if (n == 0) break;
    if (n < 0) {
      // A signal interrupted the read before any byte came, so it is simply tried again.
      if (errno == EINTR) continue;
      Refuse(SystemReason(errno));
    }
    content.append(chunk.data(), static_cast<std::size_t>(n));
    if (content.size() > kUserFileLimit) Refuse(kTooLarge);  // it grew while being read
  }
  return content;
}

}  // namespace pc
