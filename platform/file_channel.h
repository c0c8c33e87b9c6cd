// The program's own file channel for one binary file written front to back (created new,
// sequential writes of 1, 2 and 4 bytes, commit and close), deletion, renaming and search by
// name, over the DOS file handles of the machine bound to the program. Writes are gathered in a
// buffer and handed to DOS in large pieces. Any failure stops the program with the file's name
// and the DOS error in words; a write that DOS takes only in part is a full disk.
#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace pc {

class Machine;

class BinaryOutputFile {
 public:
  // Creates the file on the machine bound now, only when no directory entry has the name (DOS
  // 5Bh: never through a link); the file stays on that machine. Null and the DOS error when it
  // cannot. shownName: the name the failure reports give, when the file is written under
  // another one (a temporary name) for its time.
  static std::unique_ptr<BinaryOutputFile> createNew(std::string_view name,
                                                     std::string_view shownName, uint16_t& error);
  ~BinaryOutputFile();  // closes a file still open, without reporting
  BinaryOutputFile(const BinaryOutputFile&) = delete;
  BinaryOutputFile& operator=(const BinaryOutputFile&) = delete;

  void put(std::span<const uint8_t> bytes);
  void put8(uint8_t v);
  void put16(uint16_t v);  // little-endian
  void put32(uint32_t v);  // little-endian
  // Writes what is gathered, has the file on the disk (DOS 68h) and closes it.
  void close();

 private:
  BinaryOutputFile(Machine& machine, uint16_t handle, std::string_view shownName);
  void flush();

  Machine& machine_;
  std::string shownName_;
  uint16_t handle_ = 0;
  bool open_ = false;
  std::vector<uint8_t> buffer_;
};

// "cannot create file NAME: reason", stopping the program.
[[noreturn]] void StopCreating(std::string_view shownName, uint16_t error);

// Deletes the named file. A file that is not there is not an error: the name is free either
// way. Any other failure stops the program.
void DeleteNamedFile(std::string_view name);
// The same without a report, for clearing up after a failure that is being reported already.
void DiscardNamedFile(std::string_view name);
// Renames the file `from` to `to`, replacing a file of that name (DOS function 56h as this
// machine's DOS serves it). A failure stops the program, naming `to`.
void RenameNamedFile(std::string_view from, std::string_view to);

// DOS error 80: a create of a new file found the name taken.
inline constexpr uint16_t kDosErrorFileExists = 80;

// A file that FindFiles found: its DOS name and the seconds since it was last written.
struct FoundFile {
  std::string name;
  int64_t ageSeconds = 0;
};
// The regular files of the pattern's directory that match it ("?" stands for any one
// character).
std::vector<FoundFile> FindFiles(std::string_view pattern);

// The file of a save in progress: a signal that ends the program (SIGTERM, SIGINT, SIGHUP)
// removes it first. One at a time; Forget when the file is renamed or removed.
void WatchTemporaryFile(std::string_view name);
void ForgetTemporaryFile();

// While one lives, those signals wait: a save creates its temporary file and watches it with
// no end between the two, which would leave the file behind; one that came ends the program
// (and removes the file) once it goes. One at a time.
class ProgramEndsHeld {
 public:
  ProgramEndsHeld();
  ~ProgramEndsHeld();
  ProgramEndsHeld(const ProgramEndsHeld&) = delete;
  ProgramEndsHeld& operator=(const ProgramEndsHeld&) = delete;
};

// A DOS error code in words, for reports.
std::string DosErrorText(uint16_t error);

}  // namespace pc
