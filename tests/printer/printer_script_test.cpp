// The printer group of the script runner: the operations by name, arguments in order.
#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>

#include "host/string_terminal.h"
#include "machine/printer/printer_bios.h"
#include "tests/printer/dump_fixture.h"
#include "tests/printer/preview_support.h"
#include "tests/support/scratch_directory.h"
#include "tools/vorpex/script_runner.h"

namespace {

using printer_tests::Chr;
using printer_tests::Esc;

// Runs a short script through the script runner with the printer file set to a scratch path, then
// compares the file byte for byte. Text and three kinds of dump go into one job, so the expected
// string also fixes their order.
TEST(PrinterScript, OperationsTakeTheirArgumentsInOrder) {
  const auto dir = testing_support::FreshScratchDirectory("printer-script");
  pc::Environment environment;
  environment.set(pc::kPrinterFileVariable, (dir / "script.prn").string());
  // The doubled backslash leaves \x1b as four characters in the script; the runner turns them into
  // one ESC byte.
  std::istringstream script(
      "SetScreenMode 14 7 0 0\n"
      "SetPixel 3 2 9\n"
      "SendToPrinter \"A\\x1b\"\n"
      "DumpTo8Pin 3 9 4 2 1 \"I\"\n"  // 2 columns, rows 2 ... 9
      "DumpTo24Pin 3 2 3 2 0\n"
      "DumpToLaser 3 2 3 2 300 2\n");
  pc::StringTerminal terminal;
  ASSERT_EQ(vorpex_tool::RunScript(script, terminal, environment), 0) << terminal.err();
  // The lit pixel (3, 2) is the top left dot of each rectangle, so each dump has 0x80 as its first
  // data byte. The 8-pin corners are given bottom first, 9 before 2, and still yield that top row.
  EXPECT_EQ(printer_tests::ReadText(dir / "script.prn"),
            "A" + Esc("") +                                                         //
                Esc("A") + Chr({8}) + Esc("2") + Esc("L") + Chr({2, 0, 0x80, 0}) +  // 8-pin
                "\r\n" + Esc("A") + Chr({12}) + Esc("2") + "\f" +                   //
                Esc("3") + Chr({24}) + Esc("*") + Chr({39, 1, 0, 0x80, 0, 0}) +     // 24-pin
                "\r\n" + Esc("2") +                                                 //
                Esc("&l0O") + Esc("*t300R") + Esc("*r0A") + Esc("*b") + "1W" +      // laser
                Chr({0x80}) + Esc("*rbC"));
}

}  // namespace
