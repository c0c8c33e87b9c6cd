// The script runner's contract: line syntax, printed results, directives, faults and stops.
#include "tools/vorpex/script_runner.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>

#include "tests/tools/script_text.h"
#include "tools/vorpex/script_parser.h"

namespace {

using Outcome = testing_support::ScriptOutcome;
using testing_support::RunScriptText;

// Runs whole scripts and compares status, stdout and stderr; the escape test instead calls
// SplitLine and QuoteString directly. The status tells the endings apart: 0 for a script that ran
// through, 2 for a faulty line, 1 for a wait that nothing can end. Scripts meant to stop end in a
// .state line, whose absence from the output shows that the runner went no further.
TEST(ScriptRunnerTest, OutArgumentsAndResultsArePrintedInOrder) {
  const Outcome o = RunScriptText(
      "SetScreenMode 14 15 0 0\n"
      "SetTextCursor 3 10   # direct access: the library's own cursor\n"
      "GetTextCursor\n"
      "FindVesaMode 800 600 256\n"
      "SetPixel 1 1 0x2A\n"
      "ReadPixel 1 1\n"
      "SetDrawColor 0.1\n"
      ".state drawColor maxX viewFill inRegs.AX\n");
  EXPECT_EQ(o.status, 0) << o.err;
  // Only operations with an out-argument or a result print a line, so SetScreenMode,
  // SetTextCursor, SetPixel and SetDrawColor leave none. Numbers come back in decimal whatever
  // their form in the script (0x2A as 42), but a register prints in hexadecimal.
  EXPECT_EQ(o.out,
            "GetTextCursor row=3 column=10\n"
            "FindVesaMode mode=259\n"
            "ReadPixel result=42\n"
            ".state drawColor=0.1 maxX=639 viewFill=-1 inRegs.AX=0x0F00\n");
}

TEST(ScriptRunnerTest, FaultsStopTheScriptWithTheLineNumberAndStatus2) {
  // Each message is matched as a part of stderr, so a case may give just its telling words. The
  // style cases sit one step outside the range: 0x10000 is one above 0xFFFF, and -0x8001 is
  // -32769, one below the lowest value.
  const std::pair<const char*, const char*> cases[] = {
      {"Frobnicate 1", "unknown operation Frobnicate\n"},
      {".frobnicate", "unknown directive .frobnicate\n"},
      {"setscreenmode 14 15 0 0", "unknown operation setscreenmode (did you mean SetScreenMode?)"},
      {"DrawLin", "unknown operation DrawLin (did you mean DrawLine?)"},
      {"Mouse", "(did you mean MouseCalibrate, MousePickBox or MousePickPoint?)"},
      {"MouseReste", "(did you mean MouseReset?)"},
      {".stat maxX", "unknown directive .stat (did you mean .state?)"},
      {".state maxx",
       "no field maxx in the graphics state (did you mean maxX or maxY?); the "
       "fields are readWindow cursorCol"},
      {".state foo", "no field foo in the graphics state; the fields are readWindow"},
      {"DrawLine 0 0 1 1 1 \"\" 0x10000",
       "style must be a whole number from -32768 to 32767 or 0x0000 to 0xFFFF, not 0x10000"},
      {"DrawLine 0 0 1 1 1 \"\" -0x8001", "style must be a whole number"},
      {"SetPixel 1 2", "SetPixel takes 3 arguments, not 2"},
      {"SetPixel 1 2 3 4", "SetPixel takes 3 arguments, not 4"},
      {"SetPixel \"1\" 2 3", "x must be a number"},
      {"SetPixel 1x 2 3", "x must be a number"},
      {"WriteBankedPixel 1 2 40000", "color must be a whole number from -32768 to 32767"},
      {"WriteBankedPixel 1.5 2 3", "x must be a whole number"},
      {".keys \"abc", "string without its closing quote"},
      {".keys \"a\\q\"", "bad escape"},
      {".trace sideways", ".trace takes on, off or print"},
      {".state nothing", "no field nothing"},
      {".env NOEQUALS", ".env takes NAME=VALUE"},
  };
  for (const auto& [line, message] : cases) {
    // The comment and the blank line put the faulty line third, which shows that both count in the
    // line number.
    const Outcome o = RunScriptText(std::string("# a comment\n\n") + line +
                                    "\nSetDrawColor 3\n.state drawColor\n");
    EXPECT_EQ(o.status, 2) << line;
    EXPECT_EQ(o.out, "") << line;  // nothing after the fault ran
    EXPECT_NE(o.err.find("vorpex: line 3: "), std::string::npos) << o.err;
    EXPECT_NE(o.err.find(message), std::string::npos) << line << " gave " << o.err;
  }
}

TEST(ScriptRunnerTest, NumbersAreDecimalOrHexadecimalWithAnOptionalMinus) {
  const Outcome o = RunScriptText(
      "SetDrawColor 0x10\n.state drawColor\n"
      "SetDrawColor -0x10\n.state drawColor\n"
      "SetDrawColor 1e2\n.state drawColor\n"
      "SetDrawColor -2.5\n.state drawColor\n"
      "SetDrawColor .5\n.state drawColor\n");
  EXPECT_EQ(o.status, 0) << o.err;
  // Both negative colours read back as 7, though 16 and then 100 were set just before them, so 7
  // is not a value left over.
  EXPECT_EQ(o.out,
            ".state drawColor=16\n.state drawColor=7\n.state drawColor=100\n"
            ".state drawColor=7\n.state drawColor=0.5\n");
}

TEST(ScriptRunnerTest, StringsResolveTheirEscapes) {
  // The raw string hands the backslashes to SplitLine as they are. The # outside quotes ends the
  // line, so the quoted text after it is no fourth token.
  const auto tokens = vorpex_tool::SplitLine(R"(Name "a \"b\" \\ \x41\x0a" bare # "not a token")");
  ASSERT_EQ(tokens.size(), 3u);
  EXPECT_EQ(tokens[1].text, "a \"b\" \\ A\n");
  EXPECT_TRUE(tokens[1].quoted);
  EXPECT_EQ(tokens[2].text, "bare");
  EXPECT_FALSE(tokens[2].quoted);
  // Quoting does not restore the first spelling: \x41 comes back as a plain A, and only the
  // newline needs an escape, now with upper-case digits.
  EXPECT_EQ(vorpex_tool::QuoteString(tokens[1].text), R"("a \"b\" \\ A\x0A")");
  // UTF-8 becomes code page 437 (a character it lacks becomes ?); an escape stays the byte it
  // names, even where it would begin UTF-8.
  const auto text = vorpex_tool::SplitLine("\"\xC3\xA9\\xC3\\xA9\xE2\x82\xAC\"");
  ASSERT_EQ(text.size(), 1u);
  EXPECT_EQ(text[0].text, "\x82\xC3\xA9?");
}

TEST(ScriptRunnerTest, EnvironmentAndAdapterDirectivesReachTheMachine) {
  // The .env line comes before SetScreenMode so that the setting is there when the mode is chosen.
  // The .adapter line comes after it, and biosMode going from 1 back to 0 shows that the graphics
  // state starts afresh.
  const Outcome o = RunScriptText(
      ".env MODE16=13\n"
      "SetScreenMode 16 15 0 0\n"
      ".state biosMode directAccess\n"
      ".adapter e\n"
      ".state biosMode\n"
      "FindVesaMode 640 480 256\n");
  EXPECT_EQ(o.status, 0) << o.err;
  EXPECT_EQ(o.out,
            ".state biosMode=1 directAccess=0\n"
            ".state biosMode=0\n"
            "FindVesaMode mode=-1\n");
}

TEST(ScriptRunnerTest, TraceAndMemoryPrintInHexadecimal) {
  const Outcome o = RunScriptText(
      ".trace on\n"
      "SetPixel 0 0 5\n"
      ".trace print\n"
      ".trace print\n"
      ".memory 0x40 0x89 1\n");
  EXPECT_EQ(o.status, 0) << o.err;
  std::istringstream lines(o.out);
  std::string trace, memory, extra;
  std::getline(lines, trace);
  std::getline(lines, memory);
  // Two lines in all: one interrupt from the first print and one from .memory. A second print that
  // repeated the trace would push the memory line to third place and fail here.
  EXPECT_FALSE(std::getline(lines, extra)) << "the second print found nothing new";
  // rfind from position 0 tests for a prefix. AX=0C05 is the BIOS call to write a pixel, 0Ch, with
  // colour 5 in the low byte; column and row are 0 in CX and DX.
  EXPECT_EQ(trace.rfind("int 10 in AX=0C05 BX=0000 CX=0000 DX=0000 ", 0), 0u) << trace;
  EXPECT_NE(trace.find(" out AX="), std::string::npos);
  // One byte was asked for, so the line is two hexadecimal digits. Its value is left open.
  EXPECT_EQ(memory.size(), 2u);
}

TEST(ScriptRunnerTest, KeysAnswerTheModeQuestionAndTheEmptyAnswerStops) {
  const Outcome answered =
      RunScriptText(".adapter e\n.keys \"12\\x0A\"\nSetScreenMode 14 15 0 0\n.state biosMode\n");
  EXPECT_EQ(answered.status, 0) << answered.err;
  EXPECT_NE(answered.out.find(".state biosMode=1\n"), std::string::npos);

  const Outcome stopped =
      RunScriptText(".adapter e\n.keys \"\\x0A\"\nSetScreenMode 14 15 0 0\n.state biosMode\n");
  // An empty answer is the program's own stop, not a fault in the script, so the status is neither
  // 0 nor the 2 of a faulty line.
  EXPECT_NE(stopped.status, 0);
  EXPECT_NE(stopped.status, 2);
  EXPECT_EQ(stopped.out.find(".state"), std::string::npos);
  EXPECT_EQ(std::count(stopped.err.begin(), stopped.err.end(), '\n'), 1) << stopped.err;
}

// A wait that nothing can end stops the script with one line on stderr and status 1: keys are
// only those that .keys queued, and RunText's machine has no mouse driver.
TEST(ScriptRunnerTest, WaitsThatNothingCanEndStopTheScript) {
  // The second case queues digits without Enter, so the input starts and then runs out of keys.
  // Its line break makes it two script lines.
  const std::pair<const char*, const char*> cases[] = {
      {"InputNumber \"N\"", "end of input while waiting for a key"},
      {".keys \"12\"\nInputNumber \"N\"", "end of input while waiting for a key"},
      {"InputLine \"L\"", "end of input"},
      {"MousePickPoint", "no mouse driver"},
      {"MouseWaitRelease 0", "no mouse driver"},
      {"MousePickBox", "no mouse driver"},
  };
  for (const auto& [lines, message] : cases) {
    const Outcome o =
        RunScriptText(std::string("SetScreenMode 14 15 0 0\n") + lines + "\n.state maxX\n");
    EXPECT_EQ(o.status, 1) << lines << ": " << o.err;
    EXPECT_EQ(o.out.find(".state"), std::string::npos) << lines;
    EXPECT_NE(o.err.find(message), std::string::npos) << lines << " gave " << o.err;
    // Counting line ends proves that the message is one line, which the search for a part of it
    // cannot.
    EXPECT_EQ(std::count(o.err.begin(), o.err.end(), '\n'), 1) << o.err;
  }
}

}  // namespace
