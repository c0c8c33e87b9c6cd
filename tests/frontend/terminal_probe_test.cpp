/*
 * Feeds strings of terminal replies to the parser and checks what it reads out of them: graphics
 * support, the pixel size, keys typed in between, and whether the closing reply arrived.
 */
#include "frontend/terminal_probe.h"

#include <gtest/gtest.h>

namespace {

TEST(TerminalProbeTest, AnswersTellWhatTheTerminalShows) {
  struct Case {
    const char* what;
    std::string answers;
    bool complete, sixel, kitty;
    int widthPx, heightPx;
    std::string typed;
  };
  // Sixel is expected where a parameter of the `c` reply is exactly 4, and kitty where its reply
  // says OK. The size report gives height before width: 4;800;1200 is 1200 wide and 800 high.
  const std::vector<Case> cases = {
      {"a VT340-like terminal", "\x1b[?63;1;2;4;6c", true, true, false, 0, 0, ""},
      {"no Sixel: 4 is not 14 or 42", "\x1b[?62;14;42c", true, false, false, 0, 0, ""},
      {"kitty, with its size", "\x1b_Gi=31;OK\x1b\\\x1b[4;800;1200t\x1b[?62;c", true, false, true,
       1200, 800, ""},
      {"kitty's refusal", "\x1b_Gi=31;ENOTSUPPORTED:no\x1b\\\x1b[?1;2c", true, false, false, 0, 0,
       ""},
      {"keys around the answers", "ab\x1b[?62;4cq", true, true, false, 0, 0, "abq"},
      {"cut short by the time-out: dropped", "x\x1b[?62;4", false, false, false, 0, 0, "x"},
      {"a size of nothing", "\x1b[4;0;0t", false, false, false, 0, 0, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    bool complete = false;
    const pc::TerminalGraphics g = pc::ParseTerminalAnswers(c.answers, &complete);
    EXPECT_EQ(complete, c.complete);
    EXPECT_EQ(g.sixel, c.sixel);
    EXPECT_EQ(g.kitty, c.kitty);
    EXPECT_EQ(g.widthPx, c.widthPx);
    EXPECT_EQ(g.heightPx, c.heightPx);
    EXPECT_EQ(g.typed, c.typed);
  }
}

}  // namespace
