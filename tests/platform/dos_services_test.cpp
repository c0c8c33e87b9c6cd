/*
 * Checks int 21h functions other than file access: version, vector lookup, the answer to an
 * unknown function, and buffered line input. Calls go through CallInterrupt, and results are read
 * from registers, machine memory, the trace or the terminal. BufferedInput() prepares the buffer
 * and the key queue, makes the call and collects what was stored.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "machine/dos/dos_services.h"
#include "machine/keyboard/keyboard.h"
#include "platform/core/program_stop.h"
#include "tests/support/machine_fixture.h"

namespace {

using testing_support::MachineTest;
using DosServicesTest = MachineTest;

pc::RegisterSet Dos(uint16_t ax) {
  pc::RegisterSet r;
  r.AX = ax;
  pc::CallInterrupt(0x21, r, r);
  return r;
}

TEST_F(DosServicesTest, VersionIsFiveOrMoreInAl) {
  EXPECT_GE(pc::Low(Dos(0x3000).AX), 5);
}

TEST_F(DosServicesTest, GetVectorReadsTheVectorTable) {
  // A vector takes four bytes, offset first and then segment, so number 43h starts at 0x10C.
  machine().memory().write16(0x43 * 4, 0x1234);
  machine().memory().write16(0x43 * 4 + 2, 0xC000);
  const pc::RegisterSet r = Dos(0x3543);
  EXPECT_EQ(r.ES, 0xC000);
  EXPECT_EQ(r.BX, 0x1234);
  EXPECT_EQ(machine().dos().interruptVector(0x10), (pc::FarPointer{pc::kSystemRomSegment, 0x10}));
}

TEST_F(DosServicesTest, UnknownFunctionAnswersAlZeroAndIsTraced) {
  // Tracing has to be on before the call, or there would be no record to look at.
  machine().trace().enable(true);
  const pc::RegisterSet r = Dos(0x77FF);
  EXPECT_EQ(r.AX, 0x7700);
  ASSERT_EQ(machine().trace().records().size(), 1u);
  EXPECT_EQ(machine().trace().records()[0].number, 0x21);
  EXPECT_EQ(machine().trace().records()[0].out.AX, 0x7700);
}

// Buffered input into a buffer of the given size at 1000:0200, keys from the queue.
struct LineResult {
  std::string stored;  // the characters from byte 2
  int count;           // byte 1
  int after;           // the byte after the characters
};
LineResult BufferedInput(pc::Machine& m, uint8_t size, const std::string& keys) {
  constexpr uint16_t kSegment = 0x1000, kOffset = 0x0200;
  // The filler marks bytes the service didn't write; 260 bytes cover even the largest size, 255,
  // with its two leading bytes.
  for (int i = 0; i < 260; ++i) m.memory().write8(kSegment, kOffset + i, 0xEE);
  m.memory().write8(kSegment, kOffset, size);
  m.keyboard().queueKeys(keys);
  pc::RegisterSet r;
  r.AX = 0x0A00;
  r.DS = kSegment;
  r.DX = kOffset;
  pc::CallInterrupt(0x21, r, r);
  LineResult result;
  result.count = m.memory().read8(kSegment, kOffset + 1);
  for (int i = 0; i < result.count; ++i)
    result.stored.push_back(static_cast<char>(m.memory().read8(kSegment, kOffset + 2 + i)));
  result.after = m.memory().read8(kSegment, kOffset + 2 + result.count);
  return result;
}

TEST_F(DosServicesTest, BufferedInputEditsLikeDos) {
  struct Case {
    uint8_t size;
    std::string keys;
    std::string stored;
  };
  // The size counts the CR: with 3, "a" and "b" fit, "c" and "d" are refused and the CR takes the
  // third place. The case with an extended key gives its length, 4, because a C string would end
  // at the leading zero.
  const std::vector<Case> cases = {
      {10, "abc\r", "abc"},
      {10, "\r", ""},
      {3, "abcd\r", "ab"},  // room for size - 1 characters and the CR
      {1, "xy\r", ""},
      {10, "ab\bc\r", "ac"},
      {10, "\b\bx\r", "x"},  // backspace on an empty line does nothing
      {10,
       "ab\x1b"
       "cd\r",
       "cd"},
      {10,
       std::string("\0\x48"
                   "a\r",
                   4),
       "a"},  // an extended key types nothing
      {10, "\x82\r", "\x82"},
  };
  // The cases share one machine, so each must use up its keys through the CR.
  for (const Case& c : cases) {
    const LineResult r = BufferedInput(machine(), c.size, c.keys);
    EXPECT_EQ(r.stored, c.stored) << c.keys;
    EXPECT_EQ(r.count, static_cast<int>(c.stored.size())) << c.keys;
    EXPECT_EQ(r.after, 0x0D) << c.keys;
  }
}

TEST_F(DosServicesTest, BufferedInputEchoesThroughTeletypeAndRingsWhenFull) {
  machine().trace().enable(true);
  BufferedInput(machine(), 2, "ab\b\r");
  std::vector<uint16_t> teletype;
  for (const auto& rec : machine().trace().records())
    if (rec.number == 0x10 && pc::High(rec.in.AX) == 0x0E) teletype.push_back(rec.in.AX);
  // Size 2 has room for one character: "a" is echoed, "b" rings (07), the backspace erases with 08
  // 20 08, and the CR ends the line.
  EXPECT_THAT(teletype, testing::ElementsAre(0x0E61, 0x0E07, 0x0E08, 0x0E20, 0x0E08, 0x0E0D));
  EXPECT_EQ(terminal().out(), "\n");  // a pipe's transcript: the (now empty) line and its end
}

TEST_F(DosServicesTest, BufferedInputWithNoRoomReadsNoKey) {
  const LineResult r = BufferedInput(machine(), 0, "q");
  // The count byte still holds the filler, so the service wrote nothing there.
  EXPECT_EQ(r.count, 0xEE);
  EXPECT_EQ(machine().keyboard().poll(), "q");
}

TEST_F(DosServicesTest, BufferedInputStopsAtEndOfInput) {
  // No CR follows "ab", so the call runs out of keys.
  EXPECT_THROW(BufferedInput(machine(), 10, "ab"), pc::ProgramStop);
}

}  // namespace
