/*
 * Exercises the keldovar file calls against files in the host work directory. OpenFile hands back,
 * through a reference, the handle that the other calls take until CloseFile gives it up. The tests
 * judge a call by that handle or position, by the exact text on the terminal and, where registers
 * matter, by the recorded interrupt 21h calls. A failed open, move or close prints its message and
 * returns, while a failed read, write, size or position query also closes the handle and throws
 * ProgramStop.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>

#include "app/file_layer.h"
#include "platform/core/program_stop.h"
#include "tests/app/app_fixture.h"

namespace {

using testing_support::AppTest;

class FileLayerTest : public AppTest {};

TEST_F(FileLayerTest, OpenTrimsTheNameAndReportsFailuresWithTheUntrimmedName) {
  writeHostFile("DATA.BIN", "123");
  int16_t handle = -1;
  keldovar::OpenFile("  DATA.BIN ", handle, 2);
  // DOS gives handles 0 to 4 to the standard devices, so the first one free for a file is 5.
  EXPECT_GE(handle, 5);
  keldovar::CloseFile(handle);
  EXPECT_EQ(terminal().out(), "");

  for (int16_t mode : {0, 2}) {
    // Reset to -1 in each round, so the 0 checked below must have been stored by the failed open.
    handle = -1;
    keldovar::OpenFile("  MISSING.BIN ", handle, mode);
    EXPECT_EQ(handle, 0);
  }
  EXPECT_EQ(terminal().out(),
            "\nError; file   MISSING.BIN  not opened.\n\n"
            "\nError; file   MISSING.BIN  not opened.\n\n");
}

TEST_F(FileLayerTest, CreateEmptiesAnExistingFile) {
  writeHostFile("OLD.BIN", "old contents");
  int16_t handle = 0;
  // Mode 1 takes the create path, which truncates; closing without a write therefore leaves zero
  // bytes.
  keldovar::OpenFile("OLD.BIN", handle, 1);
  ASSERT_GT(handle, 0);
  keldovar::CloseFile(handle);
  EXPECT_EQ(readHostFile("OLD.BIN"), "");
}

// Operands that an operation does not patch keep their last value: a create after an open for
// reading and writing still carries AL = 02h, and the close after it too.
TEST_F(FileLayerTest, UnpatchedOperandsPersistBetweenOperations) {
  writeHostFile("A.BIN", "x");
  machine().trace().enable(true);
  int16_t a = 0, b = 0;
  keldovar::OpenFile("A.BIN", a, 0);
  // Mode 7 is neither 0 nor 2 and ends up in the create function, as the 3Ch in the second call
  // shows.
  keldovar::OpenFile("B.BIN", b, 7);
  keldovar::CloseFile(b);
  std::vector<pc::InterruptRecord> calls;
  for (const auto& r : machine().trace().records())
    if (r.number == 0x21) calls.push_back(r);
  ASSERT_EQ(calls.size(), 3u);
  // AH = 3Dh opens a file and AL = 02h asks for reading and writing, which is what mode 0 selects.
  EXPECT_EQ(calls[0].in.AX, 0x3D02);
  EXPECT_EQ(calls[1].in.AX, 0x3C02);
  EXPECT_EQ(calls[1].in.CX, 0);
  EXPECT_EQ(calls[1].in.DS, machine().dataSegment());
  EXPECT_EQ(calls[2].in.AX, 0x3E02);
  EXPECT_EQ(calls[2].in.BX, static_cast<uint16_t>(b));
  EXPECT_EQ(calls[2].in.CX, 0);
  // Closing needs just a handle, so DX still holds the name address that the create put there.
  EXPECT_EQ(calls[2].in.DX, calls[1].in.DX);
}

TEST_F(FileLayerTest, SizePositionAndMovesOfA1078ByteFile) {
  writeHostFile("PIC.BMP", std::string(1078, 'b'));
  int16_t handle = 0;
  keldovar::OpenFile("PIC.BMP", handle, 0);
  int32_t position = -1;
  keldovar::MoveFilePointer(handle, 4, position);
  EXPECT_EQ(position, 4);
  keldovar::MoveFilePointer(handle, 70000, position);  // beyond 16 bits, beyond the end
  EXPECT_EQ(position, 70000);
  // Moves count from the start of the file. Parking at 10 before asking for the size shows that
  // GetFileSize puts the pointer back: the position read afterwards is 10, not 1078.
  keldovar::MoveFilePointer(handle, 10, position);
  EXPECT_EQ(keldovar::GetFileSize(handle), 1078);
  EXPECT_EQ(keldovar::GetFilePosition(handle), 10);
  keldovar::CloseFile(handle);
  EXPECT_EQ(terminal().out(), "");
}

TEST_F(FileLayerTest, FailedMoveAndCloseReportAndGoOn) {
  int32_t position = -1;
  keldovar::MoveFilePointer(17, 4, position);
  // A failed move stores 0 in place of the -1 set above.
  EXPECT_EQ(position, 0);
  keldovar::CloseFile(17);
  EXPECT_EQ(terminal().out(),
            "\nError moving file pointer.\n\n"
            "\nError; file with handle 17 not closed.\n\n");
}

// The failures that stop the program: their lines, the close of the handle (whose own failure
// shows for a handle that was never open), and a stop with a non-zero status.
TEST_F(FileLayerTest, ReadWriteSizeAndPositionFailuresCloseAndStop) {
  writeHostFile("RO.BIN", "abc");
  struct Case {
    std::function<void(int16_t)> operation;
    bool openHandle;
    std::string lines;
  };
  const uint16_t buffer = farBlock(16);
  const std::vector<Case> cases = {
      {[&](int16_t h) { keldovar::WriteFile(h, 2, static_cast<int16_t>(buffer), 0); }, true,
       "\nError writing file.\n\n"},
      {[&](int16_t h) { keldovar::ReadFile(h, 2, static_cast<int16_t>(buffer), 0); }, false,
       "\nError reading file.\n\n\nError; file with handle 19 not closed.\n\n"},
      {[](int16_t h) { keldovar::GetFileSize(h); }, false,
       "\nCan't get file pointer location.\n\nError; file with handle 19 not closed.\n\n"},
      {[](int16_t h) { keldovar::GetFilePosition(h); }, false,
       "\nCan't get file pointer location.\n\nError; file with handle 19 not closed.\n\n"},
  };
  for (const Case& c : cases) {
    // A restart per case empties the terminal, so its text can be compared whole with this case's
    // lines.
    restart(pc::Environment{});
    keldovar::BuildDosCallStub();
    int16_t handle = 19;
    if (c.openHandle) keldovar::OpenFile("RO.BIN", handle, 2);  // read-only: writes fail
    try {
      c.operation(handle);
      ADD_FAILURE() << "no stop after " << c.lines;
    } catch (const pc::ProgramStop& stop) {
      EXPECT_NE(stop.exitStatus(), 0);
    }
    EXPECT_EQ(terminal().out(), c.lines);
    // A second close has to fail, which for RO.BIN proves that the failed write had already closed
    // the handle before the stop.
    EXPECT_FALSE(machine().dos().files().close(static_cast<uint16_t>(handle)).ok());
  }
  EXPECT_EQ(readHostFile("RO.BIN"), "abc");
}

}  // namespace
