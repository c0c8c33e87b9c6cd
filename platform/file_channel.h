// The program's own file channel for one binary file written front to back (create or
// truncate, sequential writes of 1, 2 and 4 bytes, close), deletion and renaming by name, over
// the DOS file handles of the machine bound to the program. Writes are gathered in a buffer and
// handed to DOS in large pieces. Any failure stops the program with the file's name and the DOS
// error in words; a write that DOS takes only in part is a full disk.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace pc {

class Machine;

class BinaryOutputFile {
 public:
  // Creates the file on the machine bound now; the file stays on that machine. shownName: the
  // name the failure reports give, when the file is written under another one (a temporary
  // name) for its time.
  BinaryOutputFile(std::string_view name, std::string_view shownName);
  ~BinaryOutputFile();  // closes a file still open, without reporting
  BinaryOutputFile(const BinaryOutputFile&) = delete;
  BinaryOutputFile& operator=(const BinaryOutputFile&) = delete;

  void put(std::span<const uint8_t> bytes);
  void put8(uint8_t v);
  void put16(uint16_t v);  // little-endian
  void put32(uint32_t v);  // little-endian
  void close();

 private:
  void flush();

  Machine& machine_;
  std::string shownName_;
  uint16_t handle_ = 0;
  bool open_ = false;
  std::vector<uint8_t> buffer_;
};

// Deletes the named file. A file that is not there is not an error: the name is free either
// way. Any other failure stops the program.
void DeleteNamedFile(std::string_view name);
// The same without a report, for clearing up after a failure that is being reported already.
void DiscardNamedFile(std::string_view name);
// Renames the file `from` to `to`, replacing a file of that name (DOS function 56h as this
// machine's DOS serves it). A failure stops the program, naming `to`.
void RenameNamedFile(std::string_view from, std::string_view to);

// A DOS error code in words, for reports.
std::string DosErrorText(uint16_t error);

}  // namespace pc
