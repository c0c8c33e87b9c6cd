/*
 * Drives the int 21h file functions as a program would: names and data go into machine memory,
 * registers carry the call, and the carry flag with AX brings back the outcome, which the tests
 * compare with files in the work directory on the host. A typical test opens or creates through
 * named(), keeps the handle from AX, hands it to dos() for further calls and closes it before it
 * looks at the host file. Refusals are checked through Failed(). The tests of names and links
 * settle which paths may reach the host: those that stay beneath the work directory. The walk and
 * the search are called directly, without an interrupt.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <fcntl.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <string>

#include "machine/dos/beneath_open.h"
#include "machine/dos/dos_files.h"
#include "tests/support/machine_fixture.h"

namespace {

using testing_support::MachineTest;

class DosFilesTest : public MachineTest {
 protected:
  // The buffers lie 0x200 bytes apart, so a name of up to 511 characters and its zero stays clear
  // of the data.
  static constexpr uint16_t kName = 0x0200;    // name buffer in the data segment
  static constexpr uint16_t kBuffer = 0x0400;  // data buffer in the data segment

  // int 21h with AX, BX, CX, DX as given, DS = the data segment.
  pc::RegisterSet dos(uint16_t ax, uint16_t bx = 0, uint16_t cx = 0, uint16_t dx = 0) {
    pc::RegisterSet in, out;
    in.AX = ax;
    in.BX = bx;
    in.CX = cx;
    in.DX = dx;
    // poke and peek use machine().dataSegment() while the call passes 0xFFFF, so the tests hold
    // only if the service takes both for the same memory.
    in.DS = 0xFFFF;
    pc::CallInterrupt(0x21, in, out);
    return out;
  }
  // A service on the zero-terminated name.
  pc::RegisterSet named(uint16_t ax, const std::string& name) {
    // poke writes exactly size() bytes, so the zero has to be part of the string. It also cuts off
    // what a longer name left behind: "SUB" after "MISSING" leaves "ING" in memory, behind the new
    // zero.
    poke(kName, name + '\0');
    return dos(ax, 0, 0, kName);
  }
  // The offset is cut to 16 bits, so bytes past 0xFFFF would go on at offset 0 of the same
  // segment.
  void poke(uint16_t offset, const std::string& bytes) {
    for (size_t i = 0; i < bytes.size(); ++i)
      pc::PokeByte(machine().dataSegment(), static_cast<uint16_t>(offset + i),
                   static_cast<uint8_t>(bytes[i]));
  }
  // Takes a count and does not stop at a zero, so binary data comes back whole.
  std::string peek(uint16_t offset, size_t count) {
    std::string s;
    for (size_t i = 0; i < count; ++i)
      s.push_back(static_cast<char>(
          pc::PeekByte(machine().dataSegment(), static_cast<uint16_t>(offset + i))));
    return s;
  }
  void writeHostFile(const std::string& name, const std::string& bytes) {
    // The temporary stream is destroyed at the end of the statement, which flushes and closes the
    // file before the next DOS call can open it.
    std::ofstream(workDirectory() / name, std::ios::binary) << bytes;
  }
  // A file that can't be opened reads as "", so an empty result alone doesn't prove that the file
  // exists.
  std::string readHostFile(const std::string& name) {
    std::ifstream in(workDirectory() / name, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  }
  // AX counts as an error code only together with carry; without carry it holds a result such as a
  // handle or a byte count.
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
  // The write left the pointer at 6, so without this move to 2 the read would find nothing.
  const pc::RegisterSet moved = dos(0x4200, handle, 0, 2);
  EXPECT_EQ(moved.AX, 2);
  EXPECT_EQ(moved.DX, 0);
  // Ten bytes are asked for and 6 - 2 = 4 are left. The separate target area keeps the bytes poked
  // for the write from passing as bytes read.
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
  // AL = 2 opens for reading and writing; the write that cuts the file below needs this access.
  const uint16_t h = named(0x3D02, "F").AX;
  // CX:DX is one 32-bit offset and DX:AX the new position, 0x00010004. Moving past the end doesn't
  // lengthen the file: the move from the end below still counts from 10.
  const pc::RegisterSet far = dos(0x4200, h, 0x0001, 0x0004);  // 65540 from the start
  EXPECT_EQ(far.DX, 1);
  EXPECT_EQ(far.AX, 4);
  // CX:DX is signed: 0xFFFFFFFC is -4, so the pointer goes from 65540 to 65536, whose low word is
  // 0. The high word in DX is not looked at.
  EXPECT_EQ(dos(0x4201, h, 0xFFFF, 0xFFFC).AX, 0);  // back by 65540 from there: 0
  EXPECT_EQ(dos(0x4202, h, 0xFFFF, 0xFFFE).AX, 8);  // end minus 2
  // The refused origin must leave the pointer at 8, because the cut that follows relies on it.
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
  // The inner call truncates and yields the handle, the outer one closes it, so the host file is
  // read with no handle open.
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
  // A missing last part gives "file not found", while a missing or unusable directory before it
  // gives "path not found". Each case is expected to fail, so no handle has to be closed.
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
  // The error code alone would not show that nothing was created above the work directory.
  EXPECT_FALSE(std::filesystem::exists(workDirectory().parent_path() / "ESCAPE"));
  // A ".." that stays inside is an ordinary path.
  const pc::RegisterSet inside = named(0x3D00, "SUB\\..\\SUB/./IN");
  // The depth goes 1, 0, 1, 1 and never below the start, whereas "SUB\..\..\ESCAPE" reaches -1.
  // Both kinds of slash separate parts.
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
  // Lies between kName and kBuffer, so both names are in memory at once with 256 bytes for the old
  // one.
  constexpr uint16_t kNewName = 0x0300;
  // dos() sets neither DI nor ES, so this call fills its own registers.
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
  // The old contents are longer, 16 bytes against 3, so a tail would show if the file were
  // overwritten in place and not replaced.
  writeHostFile("OLD.BMP", "older and longer");
  EXPECT_FALSE(pc::Carry(rename("NEW.$00", "OLD.BMP")));
  EXPECT_EQ(readHostFile("OLD.BMP"), "new");
  EXPECT_FALSE(std::filesystem::exists(workDirectory() / "NEW.$00"));

  std::filesystem::create_directory(workDirectory() / "SUB");
  EXPECT_TRUE(Failed(rename("OLD.BMP", "SUB"), pc::dos_error::kAccessDenied));
  EXPECT_TRUE(Failed(rename("SUB", "DIR2"), pc::dos_error::kAccessDenied));
  EXPECT_TRUE(Failed(rename("MISSING", "X"), pc::dos_error::kFileNotFound));
  EXPECT_TRUE(Failed(rename("OLD.BMP", "..\\ESCAPE"), pc::dos_error::kAccessDenied));
  // OLD.BMP was the source of two refused renames and must have survived both.
  EXPECT_EQ(readHostFile("OLD.BMP"), "new");
}

TEST_F(DosFilesTest, HandlesRunOutAtTheTableSizeAndCloseFreesThem) {
  writeHostFile("F", "x");
  std::vector<uint16_t> handles;
  for (;;) {
    const pc::RegisterSet r = named(0x3D00, "F");
    // Any carry ends the loop, even one with another error code; otherwise a wrong code would keep
    // it running forever.
    if (pc::Carry(r)) {
      EXPECT_EQ(r.AX, pc::dos_error::kTooManyOpenFiles);
      break;
    }
    handles.push_back(r.AX);
  }
  EXPECT_EQ(handles.size(), pc::DosFiles::kMaxHandles - pc::DosFiles::kFirstFileHandle);
  EXPECT_FALSE(pc::Carry(dos(0x3E00, handles[3])));
  // With the table full, the handle just closed is the only free one.
  EXPECT_EQ(named(0x3D00, "F").AX, handles[3]);  // the lowest free handle again
  for (uint16_t h : {0, 1, 2, 3, 4})
    EXPECT_TRUE(Failed(dos(0x3F00, h, 1, kBuffer), pc::dos_error::kInvalidHandle));
}

// Links in the tree: one to a file inside, one out of it, one dangling, one to a directory out
// of it. Names go beneath the current directory: only the link inside is followed, and a
// create of a new file follows none.
TEST_F(DosFilesTest, SymbolicLinksAreFollowedOnlyInsideTheTree) {
  namespace fs = std::filesystem;
  // Lies beside the work directory and takes its name from it, so "../" in a link reaches it.
  const fs::path outside =
      workDirectory().parent_path() / (workDirectory().filename().string() + "-out");
  fs::create_directories(outside);
  std::ofstream(outside / "TARGET") << "outside";
  writeHostFile("INSIDE", "inside");
  fs::create_symlink("INSIDE", workDirectory() / "IN.LNK");
  fs::create_symlink(outside / "TARGET", workDirectory() / "OUT.LNK");
  // Leads to the same file as OUT.LNK, but by a relative path, so both absolute and climbing
  // targets are covered.
  fs::create_symlink("../" + outside.filename().string() + "/TARGET", workDirectory() / "UP.LNK");
  fs::create_symlink("NOWHERE", workDirectory() / "DANGLING");
  fs::create_symlink(outside, workDirectory() / "OUTDIR");
  struct Case {
    uint16_t ax;
    std::string name;
    uint16_t error;  // 0: opened
  };
  // Function 5Bh counts the link itself as an existing name, wherever it points, so even the
  // dangling one is refused as existing. 3Ch on IN.LNK goes through the link and empties INSIDE.
  const std::vector<Case> cases = {
      {0x3D00, "IN.LNK", 0},
      {0x3C00, "IN.LNK", 0},
      {0x3D00, "OUT.LNK", pc::dos_error::kAccessDenied},
      {0x3D02, "UP.LNK", pc::dos_error::kAccessDenied},
      {0x3C00, "OUT.LNK", pc::dos_error::kAccessDenied},
      {0x3C00, "OUTDIR\\NEW", pc::dos_error::kAccessDenied},
      {0x3D00, "OUTDIR\\TARGET", pc::dos_error::kAccessDenied},
      {0x5B00, "IN.LNK", pc::dos_error::kFileExists},
      {0x5B00, "OUT.LNK", pc::dos_error::kFileExists},
      {0x5B00, "DANGLING", pc::dos_error::kFileExists},
  };
  for (const Case& c : cases) {
    const pc::RegisterSet r = named(c.ax, c.name);
    if (c.error == 0) {
      EXPECT_FALSE(pc::Carry(r)) << std::hex << c.ax << " " << c.name;
      dos(0x3E00, r.AX);
    } else {
      EXPECT_TRUE(Failed(r, c.error)) << std::hex << c.ax << " " << c.name;
    }
  }
  EXPECT_EQ(readHostFile("INSIDE"), "");  // truncated through the link inside
  std::ifstream target(outside / "TARGET");
  EXPECT_EQ(std::string(std::istreambuf_iterator<char>(target), {}), "outside");
  EXPECT_FALSE(fs::exists(outside / "NEW"));
  EXPECT_FALSE(fs::exists(workDirectory() / "NOWHERE"));
  // This directory is not inside the work directory, so the test removes it itself.
  fs::remove_all(outside);
}

// The walk for kernels without openat2 follows no link at all, also inside the tree.
TEST_F(DosFilesTest, TheWalkWithoutOpenat2FollowsNoLink) {
  namespace fs = std::filesystem;
  fs::create_directory(workDirectory() / "SUB");
  writeHostFile("SUB/IN", "in");
  fs::create_symlink("SUB", workDirectory() / "SUBLINK");
  fs::create_symlink("IN", workDirectory() / "SUB" / "LINK");
  // O_PATH gives a descriptor that serves as a starting point for lookups, not for reading the
  // directory.
  const pc::Descriptor here(::open(workDirectory().c_str(), O_PATH | O_DIRECTORY));
  const pc::Descriptor in(pc::OpenBeneathByWalk(here.get(), "SUB/IN", O_RDONLY, 0));
  EXPECT_TRUE(in.valid());
  // Here the link is a directory on the way; in the next check it is the last part of the path.
  EXPECT_FALSE(
      pc::Descriptor(pc::OpenBeneathByWalk(here.get(), "SUBLINK/IN", O_RDONLY, 0)).valid());
  EXPECT_FALSE(pc::Descriptor(pc::OpenBeneathByWalk(here.get(), "SUB/LINK", O_RDONLY, 0)).valid());
  // Parent steps leave the tree, whether in the middle or at the end.
  for (const char* up : {"SUB/../../IN", "..", "SUB/../.."}) {
    const int fd = pc::OpenBeneathByWalk(here.get(), up, O_RDONLY, 0);
    // errno is saved at once, since the expectation macros may make calls that change it.
    const int error = errno;
    EXPECT_EQ(fd, -1) << up;
    // EXDEV is also what openat2 reports for a path that leaves its starting directory under
    // RESOLVE_BENEATH.
    EXPECT_EQ(error, EXDEV) << up;
  }
  const pc::Descriptor made(
      pc::OpenBeneathByWalk(here.get(), "SUB/NEW", O_WRONLY | O_CREAT | O_EXCL, 0644));
  EXPECT_TRUE(made.valid());
  EXPECT_TRUE(fs::is_regular_file(workDirectory() / "SUB" / "NEW"));
}

// 68h commits an open handle and refuses another; the search finds regular files of a pattern.
TEST_F(DosFilesTest, CommitAndSearch) {
  const pc::RegisterSet made = named(0x3C00, "SAVED.BMP");
  EXPECT_FALSE(pc::Carry(dos(0x6800, made.AX)));
  EXPECT_TRUE(Failed(dos(0x6800, 19), pc::dos_error::kInvalidHandle));
  dos(0x3E00, made.AX);

  std::filesystem::create_directory(workDirectory() / "SUB");
  // KEL33 has a character too many for the single "?" and OTHER has the wrong start. KEL3.$GH
  // below fits the pattern but is a directory, so two names remain.
  for (const char* name : {"SUB/KEL1.$AB", "SUB/KEL2.$CD", "SUB/KEL33.$EF", "SUB/OTHER.$AB"})
    writeHostFile(name, "x");
  std::filesystem::create_directory(workDirectory() / "SUB" / "KEL3.$GH");
  std::filesystem::last_write_time(
      workDirectory() / "SUB/KEL2.$CD",
      std::filesystem::file_time_type::clock::now() - std::chrono::hours(48));
  // Keyed by name, so the order in which the search returns files doesn't matter.
  std::map<std::string, int64_t> found;
  for (const pc::DosFoundFile& f : machine().dos().files().find("SUB\\KEL?.$??"))
    found[f.name] = f.ageSeconds;
  // Stops here on a wrong count, before at() could throw for a missing name.
  ASSERT_EQ(found.size(), 2u);
  EXPECT_LT(found.at("SUB\\KEL1.$AB"), 60);
  EXPECT_GT(found.at("SUB\\KEL2.$CD"), 47 * 3600);
  // A missing directory and one above the tree both give an empty list, not an error.
  EXPECT_TRUE(machine().dos().files().find("NODIR\\KEL?.$??").empty());
  EXPECT_TRUE(machine().dos().files().find("..\\KEL?.$??").empty());
}

}  // namespace
