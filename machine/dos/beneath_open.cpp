#include "machine/dos/beneath_open.h"

#include <fcntl.h>
#include <linux/openat2.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <cerrno>

namespace pc {

int OpenBeneath(int directory, const std::string& path, int flags, mode_t mode) {
  open_how how = {};
  how.flags = static_cast<uint64_t>(flags | O_CLOEXEC);
  how.mode = (flags & (O_CREAT | O_TMPFILE)) != 0 ? mode : 0;
  how.resolve = RESOLVE_BENEATH;
  const long fd = syscall(SYS_openat2, directory, path.c_str(), &how, sizeof how);
  if (fd >= 0 || errno != ENOSYS) return static_cast<int>(fd);
  return OpenBeneathByWalk(directory, path, flags, mode);
}

int OpenBeneathByWalk(int directory, const std::string& path, int flags, mode_t mode) {
  int here = directory;
  size_t start = 0;
  for (size_t slash = path.find('/'); slash != std::string::npos; slash = path.find('/', start)) {
    const std::string part = path.substr(start, slash - start);
    const int next = openat(here, part.c_str(), O_PATH | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    const int err = errno;
    if (here != directory) ::close(here);
    if (next < 0) {
      errno = err;
      return -1;
    }
    here = next;
    start = slash + 1;
  }
  const int fd = openat(here, path.c_str() + start, flags | O_NOFOLLOW | O_CLOEXEC, mode);
  const int err = errno;
  if (here != directory) ::close(here);
  errno = err;
  return fd;
}

}  // namespace pc
