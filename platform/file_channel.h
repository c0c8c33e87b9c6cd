// The program's own file channel for one binary file written front to back (create or
// truncate, sequential writes of 1, 2 and 4 bytes, close) and deletion by name, over the
// DOS file handles of the machine bound to the program. Writes are gathered in a buffer and
// handed to DOS in large pieces. Any failure stops the program with the file's name and the DOS
// error in words.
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
  // Creates the file on the machine bound now; the file stays on that machine.
  explicit BinaryOutputFile(std::string_view name);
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
  std::string name_;
  uint16_t handle_ = 0;
  bool open_ = false;
  std::vector<uint8_t> buffer_;
};

// Deletes the named file. A file that is not there is not an error: the name is free either
// way. Any other failure stops the program.
void DeleteNamedFile(std::string_view name);

}  // namespace pc
