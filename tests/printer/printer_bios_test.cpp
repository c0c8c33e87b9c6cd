// The printer's byte path: int 17h and the "LPT1:" text channel into one sink, file or command.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "machine/printer/printer_bios.h"
#include "platform/host_services.h"
#include "tests/support/machine_fixture.h"

namespace {

using ::testing::HasSubstr;

// The tests send bytes to the emulated printer through int 17h and PrintToLpt1, end the job, and
// then compare the file in the work directory or the error text on the terminal. A variable that
// picks another file or a command is set through a restart before the first byte is printed.
// finishOutput has to come before the result is read, since it closes the file or waits for the
// command.
std::string ReadFile(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

// Counts newlines, so a last line without one is not counted; an expected 1 means one finished
// message.
int CountLines(const std::string& text) {
  return static_cast<int>(std::count(text.begin(), text.end(), '\n'));
}

class PrinterBiosTest : public testing_support::MachineTest {
 protected:
  // int 17h; returns AX as the BIOS leaves it.
  uint16_t int17(uint16_t ax, uint16_t dx = 0) {
    // AH selects the function and AL holds the byte, so 0x0041 prints 'A' and 0x0200 asks for the
    // status; DX is the printer number, 0 being the first.
    pc::RegisterSet in, out;
    in.AX = ax;
    in.DX = dx;
    pc::CallInterrupt(0x17, in, out);
    return out.AX;
  }
  void withEnvironment(const std::string& name, const std::string& value) {
    pc::Environment environment;
    environment.set(name, value);
    restart(environment);
  }
  // Ends the output so far: closes the file or waits for the command.
  void finishOutput() { machine().printer().reset(); }
  // A file that cannot be opened reads as an empty string, so tests for a missing file ask the
  // file system instead.
  std::string printed(const char* name = pc::kDefaultPrinterFile) {
    return ReadFile(workDirectory() / name);
  }
};

TEST_F(PrinterBiosTest, BiosBytesAndTextKeepTheirOrderInTheDefaultFile) {
  EXPECT_EQ(int17(0x0041), 0x9041);  // AH = ready: not busy, selected
  pc::PrintToLpt1("bc");
  EXPECT_EQ(pc::High(int17(0x00FF)), pc::kPrinterReady);
  // The explicit length keeps the zero byte, which would otherwise end the literal before 'd'.
  pc::PrintToLpt1(std::string("\0d", 2));
  EXPECT_EQ(pc::High(int17(0x0200)), pc::kPrinterReady);  // status: nothing printed
  finishOutput();
  EXPECT_EQ(printed(), std::string("Abc\xFF\0d", 6));
}

TEST_F(PrinterBiosTest, OtherPrintersAndUnknownFunctionsChangeNothing) {
  EXPECT_EQ(int17(0x0041, 1), 0x0041);
  EXPECT_EQ(int17(0x0041, 2), 0x0041);
  EXPECT_EQ(int17(0x0341), 0x0341);
  finishOutput();
  // The ignored calls must not even start a job, which would leave an empty file here.
  EXPECT_FALSE(std::filesystem::exists(workDirectory() / pc::kDefaultPrinterFile));
  EXPECT_EQ(terminal().err(), "");
}

TEST_F(PrinterBiosTest, LineWidthInsertsCrLfOnlyBelow255) {
  struct Case {
    int width;
    std::string text;
    std::string expected;
  };
  const std::string long300(300, 'x');
  // The literals are split after \x1b because a hex escape takes in each hex digit that follows,
  // and 'A' and '2' are such digits.
  const Case cases[] = {
      {255, long300, long300},
      {4, "abcdefghij", "abcd\r\nefgh\r\nij"},
      {4, "abcd", "abcd"},                                // a full line waits for the next byte
      {4, "ab\r\ncdef\fghijk", "ab\r\ncdef\fghij\r\nk"},  // CR, LF and FF start a line
      {1, "abc", "a\r\nb\r\nc"},
      {3,
       "\x1b"
       "A\x08"
       "\x1b"
       "2",
       "\x1b"
       "A\x08\r\n\x1b"
       "2"},  // control bytes count too
  };
  for (const Case& c : cases) {
    restart(pc::Environment{});
    pc::SetLpt1Width(static_cast<uint8_t>(c.width));
    pc::PrintToLpt1(c.text);
    // With width 4, "abcd" is followed directly by '!': the pending CR LF waits for another text
    // byte, and a BIOS byte does not release it.
    int17(0x0021);  // BIOS bytes bypass the text channel's line
    finishOutput();
    EXPECT_EQ(printed(), c.expected + "!") << "width " << c.width << ", text " << c.text;
  }
}

TEST_F(PrinterBiosTest, TheWidthIsCountedAcrossTextItems) {
  pc::SetLpt1Width(5);
  pc::PrintToLpt1("abc");
  // "abc" leaves the count at 3, 'd' and 'e' fill the line to 5, and the break goes in before 'f'.
  pc::PrintToLpt1("def");
  finishOutput();
  EXPECT_EQ(printed(), "abcde\r\nf");
}

TEST_F(PrinterBiosTest, FileVariableNamesTheFileWhenAJobStarts) {
  withEnvironment(pc::kPrinterFileVariable, "job.prn");
  pc::PrintToLpt1("xyz");
  // The name was taken at the first byte of the job, so '!' still goes to job.prn.
  machine().environment().set(pc::kPrinterFileVariable, "next.prn");  // for the next job
  pc::PrintToLpt1("!");
  finishOutput();
  pc::PrintToLpt1("second job");
  finishOutput();
  EXPECT_EQ(printed("job.prn"), "xyz!");
  EXPECT_EQ(printed("next.prn"), "second job");
}

TEST_F(PrinterBiosTest, CommandIsStartedOnceWithoutAShellAndFedInOrder) {
  // A shell would expand $(...) and ';'; the words reach dd as they are.
  withEnvironment(pc::kPrinterCommandVariable, "  dd\tof=out$(x);1.bin  status=none ");
  // The mask keeps AH at 0, the print function, while AL runs through all 256 byte values, control
  // bytes included.
  for (int i = 0; i < 3000; ++i) int17(static_cast<uint16_t>(i & 0xFF));
  pc::PrintToLpt1("end");
  finishOutput();
  std::string expected;
  for (int i = 0; i < 3000; ++i) expected += static_cast<char>(i & 0xFF);
  EXPECT_EQ(printed("out$(x);1.bin"), expected + "end");
  EXPECT_EQ(terminal().err(), "");
}

TEST_F(PrinterBiosTest, CommandThatCannotStartGivesOneErrorLineAndAFailedStatus) {
  withEnvironment(pc::kPrinterCommandVariable, "/nonexistent/printer-queue -o raw");
  EXPECT_EQ(pc::High(int17(0x0041)), pc::kPrinterFailed);
  pc::PrintToLpt1("more");
  EXPECT_EQ(pc::High(int17(0x0042)), pc::kPrinterFailed);
  EXPECT_EQ(pc::High(int17(0x0200)), pc::kPrinterFailed);
  finishOutput();
  EXPECT_EQ(CountLines(terminal().err()), 1);
  EXPECT_THAT(terminal().err(), HasSubstr("/nonexistent/printer-queue"));
  // A failed command does not fall back to the default file.
  EXPECT_FALSE(std::filesystem::exists(workDirectory() / pc::kDefaultPrinterFile));
}

TEST_F(PrinterBiosTest, CommandThatFailsIsReportedOnceWhenOutputEnds) {
  // This command does start, but exits with status 1 without reading its input, so the failure is
  // looked for at the end of the job.
  withEnvironment(pc::kPrinterCommandVariable, "false");
  for (int i = 0; i < 10; ++i) int17(0x0041);
  finishOutput();
  EXPECT_EQ(CountLines(terminal().err()), 1);
  EXPECT_THAT(terminal().err(), HasSubstr("'false'"));
}

TEST_F(PrinterBiosTest, CommandThatStopsReadingFailsTheStatusWithoutKillingTheProgram) {
  // head takes one byte and exits; later writes meet a closed pipe.
  withEnvironment(pc::kPrinterCommandVariable, "head -c 1");
  uint8_t status = pc::kPrinterReady;
  // The loop ends at the first failed status; the bound keeps the test finite if none comes.
  // Writing to a closed pipe raises SIGPIPE, which by default would end the test program itself.
  for (int i = 0; i < 200000 && status == pc::kPrinterReady; ++i) status = pc::High(int17(0x000A));
  EXPECT_EQ(status, pc::kPrinterFailed);
  finishOutput();
  EXPECT_EQ(CountLines(terminal().err()), 1);
  EXPECT_THAT(terminal().err(), HasSubstr("stopped taking output"));
}

TEST_F(PrinterBiosTest, UnwritableFileGivesOneErrorLineAndAFailedStatus) {
  withEnvironment(pc::kPrinterFileVariable, "no-such-directory/LPT1.PRN");
  pc::PrintToLpt1("lost");
  EXPECT_EQ(pc::High(int17(0x0041)), pc::kPrinterFailed);
  // Function 1, initialise, does not clear the failure either.
  EXPECT_EQ(pc::High(int17(0x0100)), pc::kPrinterFailed);
  finishOutput();
  EXPECT_EQ(CountLines(terminal().err()), 1);
  EXPECT_THAT(terminal().err(), HasSubstr("cannot open"));
  EXPECT_THAT(terminal().err(), HasSubstr("no-such-directory/LPT1.PRN"));
}

TEST_F(PrinterBiosTest, ResetStartsAFreshJob) {
  pc::PrintToLpt1("first job");
  finishOutput();
  pc::PrintToLpt1("second");
  finishOutput();
  // "second" is shorter than "first job", so a file that was overwritten without being truncated
  // would show the old tail.
  EXPECT_EQ(printed(), "second");
}

}  // namespace
