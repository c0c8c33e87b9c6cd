// Which front end VORPEX_DISPLAY gives, without a display: auto falls to the terminal preview
// on a terminal and to none elsewhere.
#include "frontend/front_end_choice.h"

#include <gtest/gtest.h>

#include <optional>

#include "frontend/terminal_preview.h"
#include "tests/support/test_terminal.h"

namespace {

using testing_support::TestMachine;

enum class Shown { kNothing, kTerminal };

TEST(FrontEndChoiceTest, AutoIsTheDefaultAndGivesThePreviewOnlyOnATerminal) {
  struct Case {
    std::optional<std::string> display;  // VORPEX_DISPLAY, unset when empty
    bool outputIsTerminal;
    Shown shown;
  };
  const std::vector<Case> cases = {
      {std::nullopt, false, Shown::kNothing},  // tests and CI: headless
      {std::nullopt, true, Shown::kTerminal},
      {"", true, Shown::kTerminal},
      {"auto", false, Shown::kNothing},
      {"auto", true, Shown::kTerminal},
      {"none", true, Shown::kNothing},
      {"terminal", false, Shown::kTerminal},  // asked for: it draws once stdout is a terminal
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.display.value_or("(unset)") << " on "
                                    << (c.outputIsTerminal ? "a terminal" : "a pipe"));
    pc::Environment environment;  // no DISPLAY, no WAYLAND_DISPLAY
    if (c.display) environment.set(pc::kDisplayVariable, *c.display);
    TestMachine t({}, environment);
    t.terminal.setOutputIsTerminal(c.outputIsTerminal);
    const std::unique_ptr<pc::FrontEnd> frontEnd = pc::ChooseFrontEnd(t.machine, "test");
    EXPECT_EQ(frontEnd ? Shown::kTerminal : Shown::kNothing, c.shown);
    if (frontEnd) {
      EXPECT_NE(dynamic_cast<pc::TerminalPreview*>(frontEnd.get()), nullptr);
    }
  }
}

TEST(FrontEndChoiceTest, AnUnknownChoiceIsRefusedNamingTheChoices) {
  pc::Environment environment;
  environment.set(pc::kDisplayVariable, "windows");
  TestMachine t({}, environment);
  try {
    pc::ChooseFrontEnd(t.machine, "test");
    FAIL() << "accepted";
  } catch (const pc::FrontEndError& e) {
    EXPECT_STREQ(e.what(),
                 "VORPEX_DISPLAY must be auto, window, terminal or none, not \"windows\"");
  }
}

}  // namespace
