/*
 * Serves DOS file calls with host system calls and turns errno values into DOS error codes. A name
 * first goes through resolve, which works on the text alone; the result is then opened beneath the
 * current directory, as a file by openHost or as its parent directory by openParent for the calls
 * that work on directory entries. Only openHost fills a slot of handles_; read, write, seek,
 * commit and close look the handle up through descriptor and answer error 6 when there is none. A
 * slot keeps its host descriptor until close or reset.
 */
#include "machine/dos/dos_files.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <ctime>
#include <vector>

#include "machine/machine.h"

namespace pc {

namespace {

// The DOS error for a failed read or write.
uint16_t ErrorOfTransfer(int err) {
  return err == EIO ? dos_error::kGeneralFailure : dos_error::kAccessDenied;
}

// The DOS error for a failed host call on path: a missing file is 2 when its directory exists
// and 3 when it does not.
uint16_t ErrorFromErrno(int err, const std::filesystem::path& path) {
  switch (err) {
    case ENOENT: {
      // The error_code overload keeps is_directory from throwing; a parent that cannot be examined
      // counts as missing, which gives error 3.
      std::error_code ec;
      return std::filesystem::is_directory(path.parent_path(), ec) ? dos_error::kFileNotFound
                                                                   : dos_error::kPathNotFound;
    }
    case ENOTDIR:
    case ENAMETOOLONG: return dos_error::kPathNotFound;
    case EMFILE:
    case ENFILE: return dos_error::kTooManyOpenFiles;
    case EEXIST: return dos_error::kFileExists;
    // EACCES lands here, and so do EXDEV and ELOOP from a link that leads out: they become access
    // denied, while EIO becomes 31.
    default: return ErrorOfTransfer(err);
  }
}

DosResult Failure(uint16_t error) {
  return DosResult{error, 0};
}
DosResult Success(uint32_t value) {
  return DosResult{0, value};
}

}  // namespace

std::string DosErrorText(uint16_t error) {
  switch (error) {
    case dos_error::kInvalidFunction: return "invalid function";
    case dos_error::kFileNotFound: return "file not found";
    case dos_error::kPathNotFound: return "path not found";
    case dos_error::kTooManyOpenFiles: return "too many open files";
    case dos_error::kAccessDenied: return "access denied";
    case dos_error::kInvalidHandle: return "invalid handle";
    case dos_error::kInvalidAccessCode: return "invalid access code";
    case dos_error::kFileExists: return "file exists";
    case dos_error::kGeneralFailure: return "input/output error";
    default: return "DOS error " + std::to_string(error);
  }
}

DosFiles::~DosFiles() {
  reset();
}

// Leaves -1 in the slots, so a second call, such as the destructor's after an explicit reset,
// closes nothing twice.
void DosFiles::reset() {
  for (int& fd : handles_) {
    if (fd >= 0) ::close(fd);
    fd = -1;
  }
}

// Splits the DOS name into its parts below the current directory; "." parts are skipped and a
// ".." takes back the part before it.
DosFiles::HostPath DosFiles::resolve(std::string_view name) const {
  if (name.empty()) return {dos_error::kFileNotFound, {}, {}};
  if (name.size() >= 2 && name[1] == ':') return {dos_error::kAccessDenied, {}, {}};
  if (name.front() == '\\' || name.front() == '/') return {dos_error::kAccessDenied, {}, {}};
  std::vector<std::string> parts;
  std::string part;
  // Ends the part collected so far; the empty part between doubled separators vanishes.
  // "A\..\B.TXT" leaves only B.TXT, while "..\B.TXT" finds no part to take back and is refused.
  auto finish = [&]() -> bool {
    if (part == "..") {
      if (parts.empty()) return false;
      parts.pop_back();
    } else if (!part.empty() && part != ".") {
      parts.push_back(part);
    }
    part.clear();
    return true;
  };
  for (char c : name) {
    if (c == '\\' || c == '/') {
      if (!finish()) return {dos_error::kAccessDenied, {}, {}};
    } else {
      part.push_back(c);
    }
  }
  // The last part has no separator after it, so it is finished here. A name such as "." leaves no
  // parts and so an empty relative, which callers that need a file must refuse.
  if (!finish()) return {dos_error::kAccessDenied, {}, {}};
  std::filesystem::path path = machine_.currentDirectory();
  std::string relative;
  for (const std::string& p : parts) {
    path /= p;
    relative += (relative.empty() ? "" : "/") + p;
  }
  return {0, path, relative};
}

namespace {
Descriptor OpenCurrentDirectory(const std::filesystem::path& directory) {
  // Opened for reading rather than with O_PATH, because openParent may hand this descriptor on to
  // find, which lists it, and to rename, which calls fsync on it.
  return Descriptor(::open(directory.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
}
}  // namespace

// For "A/B/C.TXT" the leaf is "C.TXT" and "A/B" is opened beneath the current directory. A name
// without a separator gets the current directory's own descriptor.
Descriptor DosFiles::openParent(const HostPath& host, std::string& leaf) const {
  const size_t slash = host.relative.rfind('/');
  leaf = host.relative.substr(slash == std::string::npos ? 0 : slash + 1);
  Descriptor current = OpenCurrentDirectory(machine_.currentDirectory());
  if (slash == std::string::npos || !current.valid()) return current;
  return Descriptor(
      OpenBeneath(current.get(), host.relative.substr(0, slash), O_RDONLY | O_DIRECTORY, 0));
}

// Handles 0-4 also give -1, since openHost starts at kFirstFileHandle and their slots stay empty.
// The range check must come before the array is indexed.
int DosFiles::descriptor(uint16_t handle) const {
  if (handle >= kMaxHandles) return -1;
  return handles_[handle];
}

DosResult DosFiles::openHost(std::string_view name, int flags) {
  const HostPath host = resolve(name);
  if (host.error) return Failure(host.error);
  uint16_t handle = kFirstFileHandle;
  while (handle < kMaxHandles && handles_[handle] >= 0) ++handle;
  // Checked before the host open, so that a full table neither creates nor truncates a file.
  if (handle == kMaxHandles) return Failure(dos_error::kTooManyOpenFiles);
  if (host.relative.empty()) return Failure(dos_error::kAccessDenied);  // the directory itself
  const Descriptor current = OpenCurrentDirectory(machine_.currentDirectory());
  const int fd = current.valid() ? OpenBeneath(current.get(), host.relative, flags, 0666) : -1;
  if (fd < 0) return Failure(ErrorFromErrno(errno, host.path));
  struct stat st;
  // The opened descriptor is examined, not the name, so the test applies to the very object the
  // handle will stand for. The host lets a directory be opened for reading; it is refused here.
  if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    ::close(fd);
    return Failure(dos_error::kAccessDenied);
  }
  handles_[handle] = fd;
  return Success(handle);
}

DosResult DosFiles::create(std::string_view name) {
  return openHost(name, O_RDWR | O_CREAT | O_TRUNC);
}

// O_EXCL makes the host test for the name and create the file in one step, so no other process can
// create it in between. EEXIST comes back as error 80.
DosResult DosFiles::createNew(std::string_view name) {
  return openHost(name, O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW);
}

DosResult DosFiles::open(std::string_view name, uint8_t access) {
  static constexpr int kFlags[] = {O_RDONLY, O_WRONLY, O_RDWR};
  // Only the low three bits choose the access; the higher ones, DOS's sharing bits, are ignored.
  // Access 42h gives mode 2, read and write.
  const uint8_t mode = access & 7;
  if (mode > 2) return Failure(dos_error::kInvalidAccessCode);
  return openHost(name, kFlags[mode]);
}

DosResult DosFiles::close(uint16_t handle) {
  const int fd = descriptor(handle);
  if (fd < 0) return Failure(dos_error::kInvalidHandle);
  // The slot is freed before the host answers, so after a failed close the handle can be given out
  // again.
  handles_[handle] = -1;
  // The descriptor is gone even when close fails (Linux does not keep it), so it is not retried.
  if (::close(fd) != 0 && errno != EINTR) return Failure(dos_error::kAccessDenied);
  return Success(0);
}

DosResult DosFiles::commit(uint16_t handle) {
  const int fd = descriptor(handle);
  if (fd < 0) return Failure(dos_error::kInvalidHandle);
  if (::fsync(fd) != 0) return Failure(dos_error::kAccessDenied);
  return Success(0);
}

DosResult DosFiles::read(uint16_t handle, std::span<uint8_t> into) {
  const int fd = descriptor(handle);
  if (fd < 0) return Failure(dos_error::kInvalidHandle);
  size_t done = 0;
  // The host may return fewer bytes than asked, so reading goes on until the buffer is full or the
  // file ends. An error after some bytes were read still reports those bytes as a success.
  while (done < into.size()) {
    const ssize_t n = ::read(fd, into.data() + done, into.size() - done);
    if (n == 0) break;
    if (n < 0) {
      if (errno == EINTR) continue;
      if (done > 0) break;
      return Failure(ErrorOfTransfer(errno));
    }
    done += static_cast<size_t>(n);
  }
  return Success(static_cast<uint32_t>(done));
}

DosResult DosFiles::write(uint16_t handle, std::span<const uint8_t> from) {
  const int fd = descriptor(handle);
  if (fd < 0) return Failure(dos_error::kInvalidHandle);
  // DOS uses a write of no bytes to set the file's length. ftruncate also lengthens the file when
  // the position lies beyond its end.
  if (from.empty()) {
    const off_t here = ::lseek(fd, 0, SEEK_CUR);
    if (here < 0 || ::ftruncate(fd, here) != 0) return Failure(dos_error::kAccessDenied);
    return Success(0);
  }
  size_t done = 0;
  while (done < from.size()) {
    const ssize_t n = ::write(fd, from.data() + done, from.size() - done);
    if (n < 0) {
      if (errno == EINTR) continue;
      // A full disk is no error to DOS: the caller sees a count smaller than it asked for,
      // possibly 0. Another error is reported only when nothing was written before it.
      if (errno == ENOSPC || errno == EFBIG || done > 0) break;
      return Failure(ErrorOfTransfer(errno));
    }
    done += static_cast<size_t>(n);
  }
  return Success(static_cast<uint32_t>(done));
}

DosResult DosFiles::seek(uint16_t handle, uint8_t origin, int32_t offset) {
  const int fd = descriptor(handle);
  if (fd < 0) return Failure(dos_error::kInvalidHandle);
  if (origin > 2) return Failure(dos_error::kInvalidFunction);
  static constexpr int kWhence[] = {SEEK_SET, SEEK_CUR, SEEK_END};
  // The target is worked out here rather than by the host, which would refuse a negative one. From
  // position 10, origin 1 with offset -20 gives -10, kept as 4294967286.
  const off_t base = origin == 0 ? 0 : ::lseek(fd, 0, kWhence[origin]);
  if (base < 0) return Failure(dos_error::kAccessDenied);
  // DOS keeps the pointer as a 32-bit unsigned number: a move before the start wraps.
  const uint32_t position = static_cast<uint32_t>(static_cast<int64_t>(base) + offset);
  if (::lseek(fd, static_cast<off_t>(position), SEEK_SET) < 0)
    return Failure(dos_error::kAccessDenied);
  return Success(position);
}

namespace {
// A name that cannot be examined counts as no directory, so a missing file goes on to the host
// call, whose errno picks the DOS error. A symbolic link to a directory is not one here.
bool IsDirectoryIn(int directory, const std::string& leaf) {
  struct stat st;
  return ::fstatat(directory, leaf.c_str(), &st, AT_SYMLINK_NOFOLLOW) == 0 && S_ISDIR(st.st_mode);
}

// DOS's wildcard match: "?" stands for any one character.
bool Matches(std::string_view pattern, std::string_view name) {
  if (pattern.size() != name.size()) return false;
  for (size_t i = 0; i < name.size(); ++i)
    if (pattern[i] != '?' && pattern[i] != name[i]) return false;
  return true;
}
}  // namespace

DosResult DosFiles::remove(std::string_view name) {
  const HostPath host = resolve(name);
  if (host.error) return Failure(host.error);
  if (host.relative.empty()) return Failure(dos_error::kAccessDenied);
  std::string leaf;
  const Descriptor parent = openParent(host, leaf);
  if (!parent.valid()) return Failure(ErrorFromErrno(errno, host.path));
  if (IsDirectoryIn(parent.get(), leaf)) return Failure(dos_error::kAccessDenied);
  if (::unlinkat(parent.get(), leaf.c_str(), 0) != 0)
    return Failure(ErrorFromErrno(errno, host.path));
  return Success(0);
}

DosResult DosFiles::rename(std::string_view from, std::string_view to) {
  const HostPath source = resolve(from);
  if (source.error) return Failure(source.error);
  const HostPath target = resolve(to);
  if (target.error) return Failure(target.error);
  if (source.relative.empty() || target.relative.empty()) return Failure(dos_error::kAccessDenied);
  std::string sourceLeaf, targetLeaf;
  const Descriptor sourceParent = openParent(source, sourceLeaf);
  if (!sourceParent.valid()) return Failure(ErrorFromErrno(errno, source.path));
  const Descriptor targetParent = openParent(target, targetLeaf);
  if (!targetParent.valid()) return Failure(ErrorFromErrno(errno, target.path));
  // The host would rename a directory as readily as a file, so the source has to be tested before
  // the call.
  if (IsDirectoryIn(sourceParent.get(), sourceLeaf) ||
      IsDirectoryIn(targetParent.get(), targetLeaf))
    return Failure(dos_error::kAccessDenied);
  if (::renameat(sourceParent.get(), sourceLeaf.c_str(), targetParent.get(), targetLeaf.c_str()) !=
      0)
    return Failure(ErrorFromErrno(errno, source.path));
  // This puts the new directory entry on the disk, not the file's data; that is the work of
  // commit, called while the file is open.
  if (::fsync(targetParent.get()) != 0) return Failure(dos_error::kAccessDenied);
  return Success(0);
}

std::vector<DosFoundFile> DosFiles::find(std::string_view pattern) const {
  std::vector<DosFoundFile> found;
  const HostPath host = resolve(pattern);
  if (host.error || host.relative.empty()) return found;
  std::string leaf;
  const Descriptor parent = openParent(host, leaf);
  if (!parent.valid()) return found;
  // closedir closes the descriptor it was given, so the listing gets a duplicate; parent is still
  // needed for fstatat and closes itself.
  DIR* listing = ::fdopendir(::dup(parent.get()));
  if (listing == nullptr) return found;
  const std::string_view directoryPart = pattern.substr(0, pattern.find_last_of("\\/") + 1);
  // One clock reading serves the whole listing, so the ages can be compared. A file dated in the
  // future gets a negative age.
  const time_t now = std::time(nullptr);
  while (const dirent* entry = ::readdir(listing)) {
    struct stat st;
    if (!Matches(leaf, entry->d_name) ||
        ::fstatat(parent.get(), entry->d_name, &st, AT_SYMLINK_NOFOLLOW) != 0 ||
        !S_ISREG(st.st_mode))
      continue;
    found.push_back({std::string(directoryPart) + entry->d_name, int64_t{now - st.st_mtime}});
  }
  ::closedir(listing);
  return found;
}

// Works on the name alone and opens nothing, so the file need not exist. The error_code overload
// turns a failure of absolute into an empty result instead of an exception.
std::optional<std::filesystem::path> DosFiles::hostPath(std::string_view name) const {
  const HostPath host = resolve(name);
  if (host.error) return std::nullopt;
  std::error_code ec;
  std::filesystem::path absolute = std::filesystem::absolute(host.path, ec);
  if (ec) return std::nullopt;
  return absolute;
}

}  // namespace pc
