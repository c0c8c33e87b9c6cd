// The mouse in vorpex scripts: the mouse directives and the picking operations' output lines.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "host/string_terminal.h"
#include "tests/support/scratch_directory.h"
#include "tools/vorpex/script_runner.h"

namespace {

// Gives each test its own scratch directory for event files and one terminal that gathers the
// output of every run, so a test that runs several scripts has to replace the terminal between
// them.
class MouseRunnerTest : public ::testing::Test {
 protected:
  MouseRunnerTest() { directory_ = testing_support::FreshScratchDirectoryForCurrentTest(); }
  std::string file(const std::string& name, const std::string& text) {
    const std::filesystem::path path = directory_ / name;
    std::ofstream(path) << text;
    return path.string();
  }
  // Feeds the script from memory with an empty environment, so the host's settings don't enter
  // into it; the result is the exit status the tests compare.
  int run(const std::string& script) {
    std::istringstream in(script);
    return vorpex_tool::RunScript(in, terminal_, pc::Environment{});
  }

  std::filesystem::path directory_;
  pc::StringTerminal terminal_;
};

TEST_F(MouseRunnerTest, ScriptPicksWithTheMouseItNames) {
  const std::string events = file("drag.txt",
                                  "move-to 100 50\nwait 4\npress middle\nmove-to 103 52\n"
                                  "wait 4\nrelease middle\nwait 4\nmove 10 0\nwait 4\n"
                                  "press left\nwait 4\nrelease left\n");
  // The new machine of .adapter keeps the mouse and the script (the middle button needs both).
  EXPECT_EQ(run(".mouse three-button\n"
                ".mouse-events " +
                events +
                "\n"
                ".adapter a\n"
                "SetScreenMode 14 15 0 0\n"
                "MousePickBox\n"
                "MouseWaitRelease 0\n"),
            0)
      << terminal_.err();
  // The relative move counts from 100,50, so 100 + 10 gives x=110; counted from the release at
  // 103,52 it would have ended at 113,52.
  EXPECT_EQ(terminal_.out(),
            "MousePickBox x1=100 y1=50 x2=103 y2=52 button=2\n"
            "MouseWaitRelease x=110 y=50\n");  // starts where the box's first corner was
}

TEST_F(MouseRunnerTest, FaultsInMouseDirectivesStopTheScriptWithTheirLine) {
  const std::string badScript = file("bad.txt", "press 9\n");
  for (const std::string& line :
       {std::string(".mouse no-such-mouse"), ".mouse-events " + badScript,
        std::string(".mouse-events"), ".mouse-events " + (directory_ / "missing").string()}) {
    terminal_ = pc::StringTerminal{};
    EXPECT_EQ(run("MouseReset\n" + line + "\n"), 2) << line;
    EXPECT_NE(terminal_.err().find("line 2"), std::string::npos) << terminal_.err();
  }
}

TEST_F(MouseRunnerTest, APickWithNoInputLeftStopsTheScript) {
  // With no mouse events given the pick can't be answered; that ends with status 1, where a faulty
  // directive ends with 2.
  EXPECT_EQ(run("SetScreenMode 14 15 0 0\nMousePickPoint\n"), 1);
  EXPECT_NE(terminal_.err().find("waits for the mouse"), std::string::npos) << terminal_.err();
}

}  // namespace
