#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "machine/dos/dos_files.h"
#include "tests/support/machine_fixture.h"

namespace {

using testing_support::MachineTest;

class DosFilesTest : public MachineTest {
 protected:
  static constexpr uint16_t kName = 0x0200;    // name buffer in the data segment
  static constexpr uint16_t kBuffer = 0x0400;  // data buffer in the data segment

  // int 21h with AX, BX, CX, DX as given, DS = the data segment.
  pc::RegisterSet dos(uint16_t ax, uint16_t bx = 0, uint16_t cx = 0, uint16_t dx = 0) {
    pc::RegisterSet in, out;
    in.AX = ax;
    in.BX = bx;
    in.CX = cx;
    in.DX = dx;
    in.DS = 0xFFFF;
    pc::CallInterrupt(0x21, in, out);
    return out;
  }
  // A service on the zero-terminated name.
  pc::RegisterSet named(uint16_t ax, const std::string& name) {
    poke(kName, name + '\0');
    return dos(ax, 0, 0, kName);
  }
  void poke(uint16_t offset, const std::string& bytes) {
    for (size_t i = 0; i < bytes.size(); ++i)
      pc::PokeByte(machine().dataSegment(), static_cast<uint16_t>(offset + i),
                   static_cast<uint8_t>(bytes[i]));
  }
  std::string peek(uint16_t offset, size_t count) {
    std::string s;
    for (size_t i = 0; i < count; ++i)
      s.push_back(static_cast<char>(
          pc::PeekByte(machine().dataSegment(), static_cast<uint16_t>(offset + i))));
    return s;
  }
  void writeHostFile(const std::string& name, const std::string& bytes) {
    std::ofstream(workDirectory() / name, std::ios::binary) << bytes;
  }
  std::string readHostFile(const std::string& name) {
    std::ifstream in(workDirectory() / name, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  }
  static testing::AssertionResult Failed(const pc::RegisterSet& r, uint16_t error) {
    if (pc::Carry(r) && r.AX == error) return testing::AssertionSuccess();
    return testing::AssertionFailure()
           << "carry " << pc::Carry(r) << ", AX " << r.AX << ", wanted error " << error;
  }
};

TEST_F(DosFilesTest, CreateWriteSeekReadThroughMemory) {
  const pc::RegisterSet created = named(0x3C00, "OUT.BIN");
  ASSERT_FALSE(pc::Carry(created));
  const uint16_t handle = created.AX;
  EXPECT_GE(handle, 5);
  poke(kBuffer, "abcdef");
  const pc::RegisterSet written = dos(0x4000, handle, 6, kBuffer);
  EXPECT_FALSE(pc::Carry(written));
  EXPECT_EQ(written.AX, 6);
  const pc::RegisterSet moved = dos(0x4200, handle, 0, 2);
  EXPECT_EQ(moved.AX, 2);
  EXPECT_EQ(moved.DX, 0);
  const pc::RegisterSet read = dos(0x3F00, handle, 10, kBuffer + 0x100);
  EXPECT_EQ(read.AX, 4);  // short at the end of the file, without carry
  EXPECT_FALSE(pc::Carry(read));
  EXPECT_EQ(peek(kBuffer + 0x100, 4), "cdef");
  EXPECT_FALSE(pc::Carry(dos(0x3E00, handle)));
  EXPECT_EQ(readHostFile("OUT.BIN"), "abcdef");
  EXPECT_TRUE(Failed(dos(0x3E00, handle), pc::dos_error::kInvalidHandle));
}

TEST_F(DosFilesTest, PointerMovesFromEachOriginAndReportsDxAx) {
  writeHostFile("F", std::string(10, 'x'));
  const uint16_t h = named(0x3D02, "F").AX;
  const pc::RegisterSet far = dos(0x4200, h, 0x0001, 0x0004);  // 65540 from the start
  EXPECT_EQ(far.DX, 1);
  EXPECT_EQ(far.AX, 4);
  EXPECT_EQ(dos(0x4201, h, 0xFFFF, 0xFFFC).AX, 0);  // back by 65540 from there: 0
  EXPECT_EQ(dos(0x4202, h, 0xFFFF, 0xFFFE).AX, 8);  // end minus 2
  EXPECT_TRUE(Failed(dos(0x4203, h), pc::dos_error::kInvalidFunction));
  // A write of no bytes cuts the file at the pointer.
  EXPECT_FALSE(pc::Carry(dos(0x4000, h, 0, kBuffer)));
  dos(0x3E00, h);
  EXPECT_EQ(readHostFile("F"), std::string(8, 'x'));
}

TEST_F(DosFilesTest, CreateTruncatesAndCreateNewRefusesAnExistingFile) {
  writeHostFile("OLD", "old contents");
  EXPECT_TRUE(Failed(named(0x5B00, "OLD"), pc::dos_error::kFileExists));
  EXPECT_EQ(readHostFile("OLD"), "old contents");
  dos(0x3E00, named(0x3C00, "OLD").AX);
  EXPECT_EQ(readHostFile("OLD"), "");
  const pc::RegisterSet fresh = named(0x5B00, "NEW");
  EXPECT_FALSE(pc::Carry(fresh));
  dos(0x3E00, fresh.AX);
  EXPECT_TRUE(std::filesystem::exists(workDirectory() / "NEW"));
}

TEST_F(DosFilesTest, ErrorCodes) {
  std::filesystem::create_directory(workDirectory() / "SUB");
  writeHostFile("SUB/IN", "1");
  struct Case {
    uint16_t ax;
    std::string name;
    uint16_t error;
  };
  const std::vector<Case> cases = {
      {0x3D00, "MISSING", pc::dos_error::kFileNotFound},
      {0x3D00, "NODIR\\FILE", pc::dos_error::kPathNotFound},
      {0x3C00, "NODIR\\FILE", pc::dos_error::kPathNotFound},
      {0x5B00, "NODIR\\FILE", pc::dos_error::kPathNotFound},
      {0x3D00, "SUB\\IN\\X", pc::dos_error::kPathNotFound},  // a file used as a directory
      {0x3D00, "", pc::dos_error::kFileNotFound},
      {0x3D00, "SUB", pc::dos_error::kAccessDenied},  // a directory is no file
      {0x3C00, "SUB", pc::dos_error::kAccessDenied},
      {0x4100, "SUB", pc::dos_error::kAccessDenied},
      {0x4100, "MISSING", pc::dos_error::kFileNotFound},
      {0x3D03, "SUB\\IN", pc::dos_error::kInvalidAccessCode},
      // Names that would leave the current directory's tree.
      {0x3D00, "/etc/passwd", pc::dos_error::kAccessDenied},
      {0x3D00, "\\SUB\\IN", pc::dos_error::kAccessDenied},
      {0x3D00, "C:SUB\\IN", pc::dos_error::kAccessDenied},
      {0x3C00, "..\\ESCAPE", pc::dos_error::kAccessDenied},
      {0x3C00, "SUB\\..\\..\\ESCAPE", pc::dos_error::kAccessDenied},
      {0x4100, "../ESCAPE", pc::dos_error::kAccessDenied},
      {0x3D00, std::string(130, 'A'), pc::dos_error::kPathNotFound},  // no zero in 128 bytes
  };
  for (const Case& c : cases)
    EXPECT_TRUE(Failed(named(c.ax, c.name), c.error)) << std::hex << c.ax << " " << c.name;
  EXPECT_FALSE(std::filesystem::exists(workDirectory().parent_path() / "ESCAPE"));
  // A ".." that stays inside is an ordinary path.
  const pc::RegisterSet inside = named(0x3D00, "SUB\\..\\SUB/./IN");
  EXPECT_FALSE(pc::Carry(inside));
  dos(0x3E00, inside.AX);
}

TEST_F(DosFilesTest, DeleteRemovesTheFile) {
  writeHostFile("GONE", "x");
  EXPECT_FALSE(pc::Carry(named(0x4100, "GONE")));
  EXPECT_FALSE(std::filesystem::exists(workDirectory() / "GONE"));
}

// 56h: DS:DX the old name, ES:DI the new one.
TEST_F(DosFilesTest, RenameReplacesAFileOfTheNewNameAndRefusesDirectories) {
  constexpr uint16_t kNewName = 0x0300;
  auto rename = [&](const std::string& from, const std::string& to) {
    poke(kName, from + '\0');
    poke(kNewName, to + '\0');
    pc::RegisterSet in, out;
    in.AX = 0x5600;
    in.DX = kName;
    in.DI = kNewName;
    in.DS = in.ES = 0xFFFF;
    pc::CallInterrupt(0x21, in, out);
    return out;
  };
  writeHostFile("NEW.$00", "new");
  writeHostFile("OLD.BMP", "older and longer");
  EXPECT_FALSE(pc::Carry(rename("NEW.$00", "OLD.BMP")));
  EXPECT_EQ(readHostFile("OLD.BMP"), "new");
  EXPECT_FALSE(std::filesystem::exists(workDirectory() / "NEW.$00"));

  std::filesystem::create_directory(workDirectory() / "SUB");
  EXPECT_TRUE(Failed(rename("OLD.BMP", "SUB"), pc::dos_error::kAccessDenied));
  EXPECT_TRUE(Failed(rename("SUB", "DIR2"), pc::dos_error::kAccessDenied));
  EXPECT_TRUE(Failed(rename("MISSING", "X"), pc::dos_error::kFileNotFound));
  EXPECT_TRUE(Failed(rename("OLD.BMP", "..\\ESCAPE"), pc::dos_error::kAccessDenied));
  EXPECT_EQ(readHostFile("OLD.BMP"), "new");
}

TEST_F(DosFilesTest, HandlesRunOutAtTheTableSizeAndCloseFreesThem) {
  writeHostFile("F", "x");
  std::vector<uint16_t> handles;
  for (;;) {
    const pc::RegisterSet r = named(0x3D00, "F");
    if (pc::Carry(r)) {
      EXPECT_EQ(r.AX, pc::dos_error::kTooManyOpenFiles);
      break;
    }
    handles.push_back(r.AX);
  }
  EXPECT_EQ(handles.size(), pc::DosFiles::kMaxHandles - pc::DosFiles::kFirstFileHandle);
  EXPECT_FALSE(pc::Carry(dos(0x3E00, handles[3])));
  EXPECT_EQ(named(0x3D00, "F").AX, handles[3]);  // the lowest free handle again
  for (uint16_t h : {0, 1, 2, 3, 4})
    EXPECT_TRUE(Failed(dos(0x3F00, h, 1, kBuffer), pc::dos_error::kInvalidHandle));
}

}  // namespace
