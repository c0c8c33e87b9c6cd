/*
 * Checks a machine's console from both its sides: what text does to the emulated screen and BIOS
 * data, and what reaches the host terminal. Most tests build a machine on a test terminal, print
 * or read through the console, then compare video memory, the traced INT 10h calls or the
 * terminal's output with exact values. Typed answers are given to the machine when it is built.
 * Terminal flags, tracing and front ends are set before the console is used, since they decide
 * which path the text takes and what the host receives.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "machine/console/machine_console.h"
#include "platform/core/memory_map.h"
#include "platform/core/program_stop.h"
#include "tests/frontend/recording_front_end.h"
#include "tests/support/test_terminal.h"

namespace {

using testing_support::TestMachine;

// The video BIOS calls the console issued, as (AX, BX, CX).
std::vector<std::tuple<uint16_t, uint16_t, uint16_t>> VideoCalls(pc::Machine& m) {
  // Reads the trace, so tracing has to be on before the console acts; calls made earlier are
  // missing from the result. The registers are those at entry to the call, in the order issued.
  std::vector<std::tuple<uint16_t, uint16_t, uint16_t>> calls;
  for (const auto& r : m.trace().records())
    if (r.number == 0x10) calls.emplace_back(r.in.AX, r.in.BX, r.in.CX);
  return calls;
}

TEST(ConsoleTest, TextGoesIntoCellsInItsColourThenThroughTeletype) {
  TestMachine t;
  t.machine.trace().enable(true);
  pc::Console& c = t.machine.console();
  c.setTextScreen();
  c.setTextColor(14);
  c.printLine("A");
  c.setTextColor(0x1F);  // only the low four bits count
  c.print("\x82");
  using Call = std::tuple<uint16_t, uint16_t, uint16_t>;
  // Each printable character takes two calls: function 09h writes it with the colour in BL, then
  // 0Eh writes it again and moves the cursor. Thus 'A' (41h) gives 0941h and 0E41h. The line end
  // goes through 0Eh alone, as 0Dh and 0Ah. Colour 1Fh arrives as 0Fh.
  EXPECT_THAT(VideoCalls(t.machine),
              testing::ElementsAre(Call{0x0003, 0, 0},  // mode 3
                                   Call{0x0941, 0x000E, 1}, Call{0x0E41, 0x000E, 0},
                                   Call{0x0E0D, 0x000E, 0}, Call{0x0E0A, 0x000E, 0},
                                   Call{0x0982, 0x000F, 1}, Call{0x0E82, 0x000F, 0}));
  // The host gets one newline for the CR and LF pair, and character 82h of the PC's set as é.
  EXPECT_EQ(t.terminal.out(), "A\n\u00E9");
}

// Where no call is seen the adapter takes the console's text in one step: the screen, the
// cursor and the host's output end as where every call is traced or a front end counts them
// (or looks by its clock, and sees none). In
// text mode 3 and graphics mode 13h: wrapping, scrolling, controls, colours with bit 7 and a
// cursor set off the page.
TEST(ConsoleTest, TextEndsTheSameWhetherItsCallsAreSeenOrNot) {
  struct End {
    std::vector<uint8_t> screen, biosData;
    std::string out;
  };
  // Order matters: kUnseen comes first because its result is the one the others are compared with,
  // and kWatched precedes kClocked, which needs its count of moments.
  enum class Way { kUnseen, kTraced, kWatched, kClocked };
  for (uint8_t mode : {0x03, 0x13}) {
    std::vector<End> ends;
    std::size_t watchedMoments = 0;
    for (Way way : {Way::kUnseen, Way::kTraced, Way::kWatched, Way::kClocked}) {
      TestMachine t;
      pc::Machine& m = t.machine;
      testing_support::RecordingFrontEnd frontEnd(m, false);
      frontEnd.byCallCount = way != Way::kClocked;
      if (way == Way::kTraced) m.trace().enable(true);
      if (way == Way::kWatched || way == Way::kClocked) m.attachFrontEnd(&frontEnd);
      pc::Console& c = m.console();
      pc::RegisterSet r;
      r.AX = mode;
      m.interrupt(0x10, r);
      for (int line = 0; line < 30; ++line) {
        c.setTextColor(static_cast<int16_t>(line));
        c.printLine(std::string(static_cast<std::size_t>(line * 7 % 100), 'a' + line % 26));
      }
      // One short of an 80-column row, exactly one, one over, and exactly two: the places where a
      // wrap and the line end can interact.
      for (std::size_t length : {79, 80, 81, 160}) c.printLine(std::string(length, 'q'));
      c.print(std::string(85, 'r'));  // a row's end in mid-text
      // The 85 characters before leave the cursor at column 5 for both 80 and 40 columns. There
      // 'c' replaces 'b' after the backspace, and the carriage return puts 'd' over the first
      // character of the row.
      c.print("ab\bc\rd\a\x82");
      // On the page, below it, beyond a row, the last cell.
      for (uint16_t position : {0x0A05, 0x1900, 0x0060, 0x184F}) {
        pc::RegisterSet at;
        at.AX = 0x0200;
        at.DX = position;
        m.interrupt(0x10, at);
        c.setTextColor(0x8C);
        c.print("xyz\n");
      }
      // The front end is destroyed before the machine, so the machine has to let go of it first.
      m.attachFrontEnd(nullptr);
      End end;
      const uint16_t segment = mode == 0x03 ? 0xB800 : 0xA000;
      // The counter is wider than the offset because a 16-bit one would wrap to 0 and never reach
      // 10000h.
      for (uint32_t i = 0; i < 0x10000; ++i)
        end.screen.push_back(m.memory().read8(segment, static_cast<uint16_t>(i)));
      for (uint16_t i = 0; i < 0x100; ++i)
        end.biosData.push_back(m.memory().read8(pc::kBiosDataSegment, i));
      end.out = t.terminal.out();
      if (way == Way::kWatched) {
        watchedMoments = frontEnd.moments.size();
        EXPECT_GT(watchedMoments, 1u);
      }
      if (way == Way::kClocked) {  // the text went in one step: its calls came to no look
        EXPECT_LT(frontEnd.moments.size(), watchedMoments);
      }
      ends.push_back(std::move(end));
    }
    for (std::size_t i = 1; i < ends.size(); ++i) {
      // Compared as a bool so that a failure doesn't print two 64 KB screens.
      EXPECT_TRUE(ends[i].screen == ends[0].screen) << "mode " << int{mode} << " way " << i;
      EXPECT_EQ(ends[i].biosData, ends[0].biosData) << "mode " << int{mode} << " way " << i;
      EXPECT_EQ(ends[i].out, ends[0].out) << "mode " << int{mode} << " way " << i;
    }
  }
}

TEST(ConsoleTest, TextLandsOnTheEightyColumnTextScreen) {
  TestMachine t;
  pc::Console& c = t.machine.console();
  c.setTextScreen();
  c.setTextColor(14);
  c.printLine("Hi");
  c.setTextColor(2);
  c.print("\x82!");
  const pc::Memory& m = t.machine.memory();
  EXPECT_EQ(m.read8(pc::kBiosDataSegment, pc::kBdaVideoMode), 0x03);
  EXPECT_EQ(m.read16(pc::kBiosDataSegment, pc::kBdaColumns), 80);
  struct Cell {
    uint16_t row, column;
    uint8_t character, attribute;
  };
  // The last cell lies just past the text and has to keep attribute 07h: printing in colour 2
  // colours only the cells it writes.
  for (const Cell& cell : {Cell{0, 0, 'H', 0x0E}, Cell{0, 1, 'i', 0x0E}, Cell{1, 0, 0x82, 0x02},
                           Cell{1, 1, '!', 0x02}, Cell{1, 2, ' ', 0x07}}) {
    // Two bytes a cell, character first and attribute second; row 1, column 1 is (80 + 1) * 2 =
    // 162.
    const auto at = static_cast<uint16_t>((cell.row * 80 + cell.column) * 2);
    EXPECT_EQ(m.read8(0xB800, at), cell.character) << cell.row << "," << cell.column;
    EXPECT_EQ(m.read8(0xB800, at + 1), cell.attribute) << cell.row << "," << cell.column;
  }
  EXPECT_EQ(m.read16(pc::kBiosDataSegment, pc::kBdaCursorPositions), 0x0102);  // row 1, column 2
}

// Colours on the PC screen's black, colour 0 as a swatch on grey; the normal colour is the
// terminal's own but for light grey after other colours on a line, until the line ends.
TEST(ConsoleTest, AnsiColoursOnlyOnATerminalWithoutNoColor) {
  struct Case {
    bool outputIsTerminal;
    const char* noColor;  // null: unset
    const char* want;
  };
  // The PC and ANSI number colours differently: PC red is 4 but ANSI red is 1, hence 31, and
  // bright yellow 14 becomes 93. The reset comes before the newline, so "z" in colour 7 needs no
  // sequence.
  constexpr const char* kColoured = "\x1b[31;40mred\x1b[93;40my\x1b[37;40mn\x1b[30;47m0\x1b[0m\nz";
  // An empty NO_COLOR counts as unset; only a value with text in it turns the colours off.
  for (const Case& k : {Case{true, nullptr, kColoured}, Case{true, "", kColoured},
                        Case{true, "1", "redyn0\nz"}, Case{false, nullptr, "redyn0\nz"}}) {
    pc::Environment environment;
    if (k.noColor) environment.set("NO_COLOR", k.noColor);
    TestMachine t({}, environment);
    t.terminal.setOutputIsTerminal(k.outputIsTerminal);
    pc::Console& c = t.machine.console();
    c.setTextColor(4);
    c.print("red");
    c.setTextColor(14);
    // Setting the same colour twice must not send a second sequence.
    c.setTextColor(14);
    c.print("y");
    c.setTextColor(7);
    c.print("n");
    c.setTextColor(0);
    c.print("0");
    c.setTextColor(7);
    c.printLine("");
    c.print("z");
    EXPECT_EQ(t.terminal.out(), k.want) << k.outputIsTerminal << (k.noColor ? k.noColor : "-");
  }
}

TEST(ConsoleTest, ColourIsResetWhenTheMachineResetsOrEnds) {
  testing_support::TestTerminal terminal;
  terminal.setOutputIsTerminal(true);
  {
    // The terminal is declared outside this block so that it outlives the machine and can show
    // what the destructor writes: the last reset after "b".
    pc::Machine m(TestMachine::Host(terminal, {}));
    m.console().setTextColor(2);
    m.console().print("g");
    m.reset();
    EXPECT_EQ(terminal.out(), "\x1b[32;40mg\x1b[0m");
    m.console().setTextColor(1);
    m.console().print("b");
  }
  EXPECT_EQ(terminal.out(), "\x1b[32;40mg\x1b[0m\x1b[34;40mb\x1b[0m");
}

TEST(ConsoleTest, BellRingsOnTheScreenAndOnlyOnAHostTerminal) {
  for (bool terminal : {false, true}) {
    TestMachine t;
    t.terminal.setOutputIsTerminal(terminal);
    t.machine.trace().enable(true);
    t.machine.console().bell();
    ASSERT_EQ(VideoCalls(t.machine).size(), 1u);
    EXPECT_EQ(std::get<0>(VideoCalls(t.machine)[0]), 0x0E07);
    EXPECT_EQ(t.terminal.out(), terminal ? "\a" : "");
  }
}

TEST(ConsoleTest, NumberInputAsksAgainUntilTheAnswerReads) {
  // Three answers are refused in turn: no number, two values for one target, and 40000, which is
  // above the int16_t limit of 32767. The typed text shows in the output because input here is not
  // a terminal.
  TestMachine t("abc\n1,2\n40000\n-7\n");
  int16_t n = 0;
  t.machine.console().inputNumbers("Count", pc::PromptStyle::kQuestion, {&n});
  EXPECT_EQ(n, -7);
  EXPECT_EQ(t.terminal.out(),
            "Count? abc\nRedo from start\nCount? 1,2\nRedo from start\n"
            "Count? 40000\nRedo from start\nCount? -7\n");
}

TEST(ConsoleTest, NumberInputFillsTargetsOfEachType) {
  TestMachine t("2.5, 2.5\n");
  float real = 0;
  int16_t integer = 0;
  t.machine.console().inputNumbers("Both", pc::PromptStyle::kAlone, {&real, &integer});
  EXPECT_EQ(real, 2.5f);
  // The same 2.5 is stored as 2 in the integer target, not 3.
  EXPECT_EQ(integer, 2);
  EXPECT_EQ(t.terminal.out(), "Both2.5, 2.5\n");
}

TEST(ConsoleTest, AnswersAreEchoedOnTheScreenAndOnlyOnAPipeToTheHost) {
  for (bool terminal : {false, true}) {
    TestMachine t("\u00E9\n");
    t.terminal.setInputIsTerminal(terminal);
    t.machine.trace().enable(true);
    // The host's é is turned into the PC's 82h on the way in, and the echo to the screen uses the
    // default colour 7.
    EXPECT_EQ(t.machine.console().inputLine(), "\x82");
    using Call = std::tuple<uint16_t, uint16_t, uint16_t>;
    EXPECT_THAT(VideoCalls(t.machine),
                testing::ElementsAre(Call{0x0982, 7, 1}, Call{0x0E82, 7, 0}, Call{0x0E0D, 7, 0},
                                     Call{0x0E0A, 7, 0}));
    EXPECT_EQ(t.terminal.out(), terminal ? "" : "\u00E9\n");
  }
}

TEST(ConsoleTest, LineInputKeepsAtMostTheLongestLine) {
  const std::string typed(300, 'x');
  TestMachine t(typed + "\n");
  // Characters past the limit are left out of the answer; the long line is not refused.
  EXPECT_EQ(t.machine.console().inputLine(), typed.substr(0, pc::Console::kMaxLineLength));
}

TEST(ConsoleTest, EndOfInputAtAQuestionStopsWithStatusOne) {
  // "abc" is refused, so the question is asked again and this time meets the end of the input. The
  // stop has to break that loop, or it would ask forever.
  TestMachine t("abc\n");
  int16_t n = 0;
  try {
    t.machine.console().inputNumbers("Count", pc::PromptStyle::kQuestion, {&n});
    FAIL() << "no stop";
  } catch (const pc::ProgramStop& stop) {
    EXPECT_EQ(stop.exitStatus(), 1);
  }
}

}  // namespace
