// A machine for the application's parts: the DOS call routine built, helpers for files in the
// test's directory and for blocks of the far heap.
#pragma once

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "app/file_layer.h"
#include "machine/dos/dos_services.h"
#include "tests/support/machine_fixture.h"

namespace testing_support {

class AppTest : public MachineTest {
 protected:
  AppTest() { keldovar::BuildDosCallStub(); }

  void writeHostFile(const std::string& name, const std::string& bytes) {
    std::ofstream(workDirectory() / name, std::ios::binary) << bytes;
  }
  std::string readHostFile(const std::string& name) {
    std::ifstream in(workDirectory() / name, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  }
  bool hostFileExists(const std::string& name) {
    return std::filesystem::exists(workDirectory() / name);
  }
  // A far-heap block of at least bytes; its segment.
  uint16_t farBlock(uint32_t bytes) {
    return static_cast<uint16_t>(*machine().farHeap().allocate((bytes + 15) / 16));
  }
  void fill(uint16_t segment, const std::vector<uint8_t>& bytes) {
    machine().memory().writeBlock(pc::Linear(segment, 0), bytes.data(),
                                  static_cast<uint32_t>(bytes.size()));
  }
  std::vector<uint8_t> memoryBytes(uint16_t segment, uint32_t count) {
    std::vector<uint8_t> out(count);
    machine().memory().readBlock(pc::Linear(segment, 0), out.data(), count);
    return out;
  }
  // The int 21h requests recorded since the trace was switched on, for one function.
  std::vector<pc::InterruptRecord> dosCalls(uint8_t function) {
    std::vector<pc::InterruptRecord> out;
    for (const auto& r : machine().trace().records())
      if (r.number == 0x21 && pc::High(r.in.AX) == function) out.push_back(r);
    return out;
  }
};

// Bytes 0, 1, 2, ... 250, 0, 1, ...: a pattern whose pieces cannot be mistaken for each other.
inline std::vector<uint8_t> Pattern(uint32_t count) {
  std::vector<uint8_t> v(count);
  for (uint32_t i = 0; i < count; ++i) v[i] = static_cast<uint8_t>(i % 251);
  return v;
}

}  // namespace testing_support
