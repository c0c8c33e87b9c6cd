/*
 * Opens a path relative to a directory descriptor and refuses one that would lead out of it.
 * OpenBeneath asks the kernel first and turns to OpenBeneathByWalk only on ENOSYS; the web build
 * goes straight to the walk. Both report failure as -1 with errno set, and the caller keeps
 * ownership of the directory descriptor.
 */
#include "machine/dos/beneath_open.h"

#include <fcntl.h>
#include <unistd.h>
#ifndef __EMSCRIPTEN__
#include <linux/openat2.h>
#include <sys/syscall.h>
#endif

#include <cerrno>

namespace pc {

// The web build's file system has no openat2: there the walk alone keeps names beneath.
int OpenBeneath(int directory, const std::string& path, int flags, mode_t mode) {
#ifdef __EMSCRIPTEN__
  return OpenBeneathByWalk(directory, path, flags, mode);
#else
  open_how how = {};
  how.flags = static_cast<uint64_t>(flags | O_CLOEXEC);
  how.mode = (flags & (O_CREAT | O_TMPFILE)) != 0 ? mode : 0;
  how.resolve = RESOLVE_BENEATH;
  const long fd = syscall(SYS_openat2, directory, path.c_str(), &how, sizeof how);
  if (fd >= 0 || errno != ENOSYS) return static_cast<int>(fd);
  return OpenBeneathByWalk(directory, path, flags, mode);
#endif
}

int OpenBeneathByWalk(int directory, const std::string& path, int flags, mode_t mode) {
  int here = directory;
  size_t start = 0;
  for (size_t slash = path.find('/'); slash != std::string::npos; slash = path.find('/', start)) {
    const std::string part = path.substr(start, slash - start);
    // A parent step would leave the tree: refused as openat2 refuses it.
    if (part == "..") {
      if (here != directory) ::close(here);
      errno = EXDEV;
      return -1;
    }
    const int next = openat(here, part.c_str(), O_PATH | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    // close may overwrite errno, so openat's error is kept across it. The caller's own directory
    // is never closed here.
    const int err = errno;
    if (here != directory) ::close(here);
    if (next < 0) {
      errno = err;
      return -1;
    }
    here = next;
    start = slash + 1;
  }
  if (path.compare(start, std::string::npos, "..") == 0) {
    if (here != directory) ::close(here);
    errno = EXDEV;
    return -1;
  }
  // For "A/B/C.TXT", here is now the directory B and start is 4, so only "C.TXT" is opened.
  const int fd = openat(here, path.c_str() + start, flags | O_NOFOLLOW | O_CLOEXEC, mode);
  const int err = errno;
  if (here != directory) ::close(here);
  errno = err;
  return fd;
}

}  // namespace pc
