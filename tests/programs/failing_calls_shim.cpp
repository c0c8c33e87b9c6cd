// Loaded with LD_PRELOAD into a program under test: close() or fsync() of a saver's temporary
// file (a name of the pattern KELDxxxx.$yy) fails with EIO, or fsync() of it takes two seconds,
// as FAILING_CALL says: "close", "fsync" or "slow-fsync"; other descriptors are left alone.
// "slow-create" holds the saver for two seconds in its fstat() of a temporary it has just
// created, before it watches the file.
// "skip-fsync" makes every fsync() return at once without syncing, for the sign benchmark's
// measure of what the syncs cost.
#include <dlfcn.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <string>

namespace {

bool IsTemporary(int fd) {
  char link[4096];
  const std::string proc = "/proc/self/fd/" + std::to_string(fd);
  const ssize_t n = readlink(proc.c_str(), link, sizeof link - 1);
  if (n <= 0) return false;
  link[n] = '\0';
  const char* name = std::strrchr(link, '/');
  return name != nullptr && std::strncmp(name + 1, "KELD", 4) == 0 && std::strlen(name + 1) == 12 &&
         std::strncmp(name + 9, ".$", 2) == 0;
}

bool Asked(const char* call) {
  const char* failing = std::getenv("FAILING_CALL");
  return failing != nullptr && std::strcmp(failing, call) == 0;
}

template <typename Function>
Function Next(const char* name) {
  return reinterpret_cast<Function>(dlsym(RTLD_NEXT, name));
}

}  // namespace

extern "C" int close(int fd) {
  static const auto next = Next<int (*)(int)>("close");
  const bool fail = Asked("close") && IsTemporary(fd);
  const int result = next(fd);
  if (!fail) return result;
  errno = EIO;
  return -1;
}

extern "C" int fsync(int fd) {
  static const auto next = Next<int (*)(int)>("fsync");
  if (Asked("fsync") && IsTemporary(fd)) {
    errno = EIO;
    return -1;
  }
  if (Asked("skip-fsync")) return 0;
  if (Asked("slow-fsync") && IsTemporary(fd)) sleep(2);
  return next(fd);
}

extern "C" int fstat(int fd, struct stat* buf) {
  static const auto next = Next<int (*)(int, struct stat*)>("fstat");
  if (Asked("slow-create") && IsTemporary(fd)) sleep(2);
  return next(fd, buf);
}
