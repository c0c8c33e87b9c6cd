/*
 * Feeds bytes through a test terminal or the key queue and checks what the keyboard makes of them,
 * as single keys from waitKey() and poll() or as whole lines from readLine(). A key is a string:
 * one code page character, or a zero and a scan code for an extended key, while "" from poll()
 * means that none is there. Queued keys go before terminal input. The tests also cover the end of
 * input, which stops the program, and the switch between raw and line mode.
 */
#include <gtest/gtest.h>

#include "machine/keyboard/keyboard.h"
#include "platform/core/program_stop.h"
#include "tests/support/test_terminal.h"

namespace {

using testing_support::TestMachine;

constexpr std::size_t kLineLength = 255;

std::string Key(uint8_t c) {
  return std::string(1, static_cast<char>(c));
}
// The braces build a string of exactly two characters; one made from a C string would be empty
// because of the leading zero.
std::string Extended(uint8_t scan) {
  return std::string{'\0', static_cast<char>(scan)};
}

// Each call starts a new machine, so nothing carries over between inputs. A count above the number
// of keys would run into the end of input.
std::vector<std::string> KeysOf(std::string input, std::size_t count) {
  TestMachine t(std::move(input));
  std::vector<std::string> keys;
  for (std::size_t i = 0; i < count; ++i) keys.push_back(t.machine.keyboard().waitKey());
  return keys;
}

TEST(KeyboardTest, LineEndsAreEnterAndDeleteIsBackspace) {
  EXPECT_EQ(KeysOf("a\nb\r\nc\rd\x7f", 8),
            (std::vector<std::string>{"a", "\r", "b", "\r", "c", "\r", "d", "\b"}));
}

TEST(KeyboardTest, TerminalSequencesBecomeExtendedKeys) {
  struct Case {
    const char* sequence;
    uint8_t scanCode;
  };
  for (const Case& c :
       {Case{"\x1b[A", 72}, Case{"\x1b[B", 80}, Case{"\x1b[D", 75}, Case{"\x1bOC", 77},
        Case{"\x1b[H", 71}, Case{"\x1b[4~", 79}, Case{"\x1bOP", 59}, Case{"\x1bOS", 62},
        Case{"\x1b[15~", 63}, Case{"\x1b[21~", 68}, Case{"\x1b[24~", 134}, Case{"\x1b[[A", 59},
        Case{"\x1b[[E", 63}, Case{"\x1b[3~", 83}, Case{"\x1b[6~", 81}, Case{"\x1b[1;5C", 77}}) {
    // The "z" behind the sequence shows that all its bytes were consumed and none came through as
    // a key.
    EXPECT_EQ(KeysOf(std::string(c.sequence) + "z", 2),
              (std::vector<std::string>{Extended(c.scanCode), "z"}))
        << &c.sequence[1];
  }
}

TEST(KeyboardTest, LoneEscAndUnknownSequences) {
  EXPECT_EQ(KeysOf("\x1bq", 2), (std::vector<std::string>{"\x1b", "q"}));
  EXPECT_EQ(KeysOf("\x1b", 1), (std::vector<std::string>{"\x1b"}));
  // Both unknown sequences are swallowed whole, so the first key is the "q" after them.
  EXPECT_EQ(KeysOf("\x1b[99~\x1b[Zq", 1), (std::vector<std::string>{"q"}));
}

TEST(KeyboardTest, Utf8KeysArriveAsTheirCodePageCharacter) {
  // The euro sign has no character in the code page and becomes "?". The lone lead byte C3 gives a
  // "?" of its own and doesn't swallow the "q".
  EXPECT_EQ(KeysOf("\u00E9\u20AC\u2588\xC3q", 5),
            (std::vector<std::string>{Key(0x82), "?", Key(0xDB), "?", "q"}));
}

TEST(KeyboardTest, QueuedKeysComeFirst) {
  TestMachine t("x");
  t.machine.keyboard().queueKeys(std::string("g\n\0\x3b", 4));
  pc::Keyboard& k = t.machine.keyboard();
  EXPECT_EQ(k.poll(), "g");
  EXPECT_EQ(k.poll(), "\r");
  EXPECT_EQ(k.poll(), Extended(0x3B));
  EXPECT_EQ(k.poll(), "x");
}

TEST(KeyboardTest, PollFindsNothingUntilAKeyArrivesAndStopsAtEndOfInput) {
  TestMachine t;
  // With the terminal open, missing input means "not yet", so these polls don't count towards the
  // limit.
  t.terminal.setOpen(true);
  pc::Keyboard& k = t.machine.keyboard();
  EXPECT_EQ(k.poll(), "");
  t.terminal.addInput("k");
  EXPECT_EQ(k.poll(), "k");
  t.terminal.setOpen(false);
  // A few polls at the end of the input find nothing; a key queued in between starts the count
  // again; the limit-th poll in a row stops the program as a read at the end does.
  for (int i = 1; i < pc::Keyboard::kExhaustedPollLimit; ++i) ASSERT_EQ(k.poll(), "") << i;
  k.queueKeys("q");
  EXPECT_EQ(k.poll(), "q");
  for (int i = 1; i < pc::Keyboard::kExhaustedPollLimit; ++i) ASSERT_EQ(k.poll(), "") << i;
  try {
    k.poll();
    FAIL() << "no stop";
  } catch (const pc::ProgramStop& stop) {
    EXPECT_EQ(stop.exitStatus(), 1);
    EXPECT_STREQ(stop.what(), "end of input while waiting for a key");
  }
  EXPECT_THROW(k.waitKey(), pc::ProgramStop);
}

TEST(KeyboardTest, LinesAreDecodedAndTheLastNeedsNoLineEnd) {
  TestMachine t("  \u00E9 x\r\n\nlast");
  pc::Keyboard& k = t.machine.keyboard();
  EXPECT_EQ(k.readLine(kLineLength), "  \x82 x");
  EXPECT_EQ(k.readLine(kLineLength), "");
  EXPECT_EQ(k.readLine(kLineLength), "last");
  try {
    k.readLine(kLineLength);
    FAIL() << "no stop";
  } catch (const pc::ProgramStop& stop) {
    EXPECT_EQ(stop.exitStatus(), 1);
  }
}

// The characters past the longest line are read and dropped, a character of several bytes and a
// malformed sequence counting as one each; the next line starts after the line end.
TEST(KeyboardTest, ALineIsCutAtItsLongestLengthAndTheRestOfItDropped) {
  TestMachine t("ab\u00E9\xC3" + std::string(100000, 'z') + "\nnext\n");
  pc::Keyboard& k = t.machine.keyboard();
  // Five characters are kept: a, b, 82h, "?" for the lone C3, and the first z.
  EXPECT_EQ(k.readLine(5), "ab\x82?z");
  EXPECT_EQ(k.readLine(5), "next");
}

TEST(KeyboardTest, QueuedLineIsEditedAndACrLfAfterAKeyIsOneEnter) {
  TestMachine t("\r\nnext\n");
  pc::Keyboard& k = t.machine.keyboard();
  k.queueKeys("ab\bc\n");
  EXPECT_EQ(k.readLine(kLineLength), "ac");
  // Enter is returned at the CR; the LF still waiting must then be skipped, or the next line would
  // be empty.
  EXPECT_EQ(k.waitKey(), "\r");
  EXPECT_EQ(k.readLine(kLineLength), "next");
}

TEST(KeyboardTest, KeysAreReadRawAndLinesInLineMode) {
  TestMachine t("k line\n");
  pc::Keyboard& k = t.machine.keyboard();
  EXPECT_FALSE(t.terminal.rawKeys());
  k.waitKey();
  EXPECT_TRUE(t.terminal.rawKeys());
  k.readLine(kLineLength);
  EXPECT_FALSE(t.terminal.rawKeys());
  k.queueKeys("q");
  // The queued "q" is taken first, so the next poll has to turn to the terminal for "z", after
  // which raw mode is on.
  k.poll();
  t.terminal.addInput("z");
  k.poll();
  EXPECT_TRUE(t.terminal.rawKeys());
  k.reset();
  EXPECT_FALSE(t.terminal.rawKeys());
}

}  // namespace
