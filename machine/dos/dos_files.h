// DOS file handles over the host file system: create, open, close, read, write, seek, commit,
// delete, rename and a directory search.
//
// Names are DOS names relative to the machine's current directory ("\" or "/" between parts).
// A name may not leave the current directory's tree: a drive letter, a leading separator or a
// ".." above the current directory is refused with error 5 (access denied), and the host
// resolves every name beneath that directory, so a symbolic link that leads out of the tree is
// refused the same way. Handles 0-4 belong to the standard devices and are never given to
// files; up to kMaxHandles handles in all.
#pragma once

#include <array>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "machine/dos/beneath_open.h"

namespace pc {

class Machine;

// DOS error codes (returned in AX with the carry flag set).
namespace dos_error {
inline constexpr uint16_t kInvalidFunction = 1;
inline constexpr uint16_t kFileNotFound = 2;
inline constexpr uint16_t kPathNotFound = 3;
inline constexpr uint16_t kTooManyOpenFiles = 4;
inline constexpr uint16_t kAccessDenied = 5;
inline constexpr uint16_t kInvalidHandle = 6;
inline constexpr uint16_t kInvalidAccessCode = 12;
inline constexpr uint16_t kGeneralFailure = 31;  // the device failed: the host's EIO
inline constexpr uint16_t kFileExists = 80;
}  // namespace dos_error

// The error code in words, for the platform's stop reports.
std::string DosErrorText(uint16_t error);

// Outcome of one file service: error 0 and a value (handle, byte count or position), or the
// DOS error code.
struct DosResult {
  uint16_t error = 0;
  uint32_t value = 0;
  bool ok() const { return error == 0; }
};

// A file that a search found: its DOS name (with the directory part of the pattern) and the
// seconds since it was last written.
struct DosFoundFile {
  std::string name;
  int64_t ageSeconds = 0;
};

class DosFiles {
 public:
  static constexpr uint16_t kFirstFileHandle = 5;
  static constexpr uint16_t kMaxHandles = 20;

  explicit DosFiles(Machine& machine) : machine_(machine) { handles_.fill(-1); }
  ~DosFiles();
  DosFiles(const DosFiles&) = delete;
  DosFiles& operator=(const DosFiles&) = delete;

  // Closes every open file.
  void reset();

  DosResult create(std::string_view name);  // 3Ch: create or truncate, handle in value
  // 5Bh: create, error 80 when any directory entry has the name (a symbolic link too: it is
  // never followed).
  DosResult createNew(std::string_view name);
  DosResult open(std::string_view name, uint8_t access);  // 3Dh: access 0 read, 1 write, 2 both
  DosResult close(uint16_t handle);  // 3Eh: the host's failure to close (EIO) is an error
  DosResult read(uint16_t handle, std::span<uint8_t> into);  // 3Fh: bytes read
  // 40h: bytes written (short when the disk is full); no bytes truncates at the position.
  DosResult write(uint16_t handle, std::span<const uint8_t> from);
  // 42h: origin 0 start, 1 current, 2 end; the new position as DOS keeps it (32-bit unsigned).
  DosResult seek(uint16_t handle, uint8_t origin, int32_t offset);
  DosResult remove(std::string_view name);  // 41h
  // 56h: gives the file `from` the name `to`, replacing a file of that name in one step (the
  // host's rename), and has the directory of `to` on the disk before it returns; a directory
  // on either side is refused with error 5.
  DosResult rename(std::string_view from, std::string_view to);
  // 68h: has the file's data on the disk before it returns (the host's fsync).
  DosResult commit(uint16_t handle);
  // The regular files whose names match the pattern's last part, where "?" stands for any one
  // character (4Eh/4Fh without the disk transfer area); none when its directory is not there.
  std::vector<DosFoundFile> find(std::string_view pattern) const;
  // The host's absolute path for the name, for a signal handler that must remove the file.
  std::optional<std::filesystem::path> hostPath(std::string_view name) const;

 private:
  struct HostPath {
    uint16_t error = 0;
    std::filesystem::path path;  // for the error code's choice and hostPath
    std::string relative;        // the parts joined by "/"; empty: the current directory
  };
  HostPath resolve(std::string_view name) const;
  // The directory that holds the file of host, opened beneath the current directory, and the
  // file's name in it; an invalid descriptor with errno on failure.
  Descriptor openParent(const HostPath& host, std::string& leaf) const;
  DosResult openHost(std::string_view name, int flags);
  int descriptor(uint16_t handle) const;

  Machine& machine_;
  std::array<int, kMaxHandles> handles_;  // host descriptor per handle, -1 when free
};

}  // namespace pc
