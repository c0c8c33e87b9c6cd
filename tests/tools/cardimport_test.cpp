// vorpex-cardimport as a user runs it: a dump in, a profile file out, and what it refuses.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>

#include "tests/support/card_dump_fixture.h"
#include "tests/support/scratch_directory.h"

namespace {

// Runs the import tool through the shell inside a scratch folder and judges it by exit status,
// stderr and the files it leaves. Every run replaces out.txt and err.txt, so a test must read them
// before the next run. One test runs no tool and compares the example dump with the fixture's
// text.
struct ToolRun {
  int status;
  std::string err;
};

class CardImportTest : public ::testing::Test {
 protected:
  // The tool with these arguments (paths in the scratch folder), stderr captured.
  ToolRun import(const std::string& arguments) {
    // The arguments are left unquoted so that the shell splits them into words; an empty string
    // gives the tool no argument at all.
    const std::string command = "cd '" + directory_.string() + "' && '" VORPEX_CARDIMPORT "' " +
                                arguments + " > out.txt 2> err.txt";
    const int raw = std::system(command.c_str());
    // system() returns a wait status, not an exit code. A shell that did not exit normally gives
    // -1, which no exit code can equal.
    return {WIFEXITED(raw) ? WEXITSTATUS(raw) : -1, read("err.txt")};
  }
  std::string read(const std::string& name) {
    std::stringstream text;
    // A missing file reads as an empty string, the same as an empty one.
    text << std::ifstream(directory_ / name).rdbuf();
    return text.str();
  }
  void write(const std::string& name, const std::string& text) {
    std::ofstream(directory_ / name) << text;
  }
  std::filesystem::path directory_ = testing_support::FreshScratchDirectoryForCurrentTest();
};

TEST_F(CardImportTest, WritesAProfileAndLeavesAnExistingFileAlone) {
  write("card.dump", testing_support::OemCardDump().text());
  const ToolRun first = import("card.dump card.profile");
  EXPECT_EQ(first.status, 0) << first.err;
  const std::string profile = read("card.profile");
  // The leading newline ties the match to the start of a line.
  EXPECT_NE(profile.find("\nmode 157 model = direct32"), std::string::npos) << profile;
  EXPECT_NE(profile.find("\nmode 207 bytes_per_line = 1024"), std::string::npos) << profile;

  // This text differs from the imported profile, so an overwrite would show in the last check.
  write("card.profile", "# edited by hand\n");
  const ToolRun again = import("card.dump card.profile");
  EXPECT_EQ(again.status, 2);
  EXPECT_NE(again.err.find("card.profile exists already"), std::string::npos) << again.err;
  EXPECT_EQ(read("card.profile"), "# edited by hand\n");
}

// The card dump of examples/ is the fixture's, so that the examples' import shows this card.
TEST(ExampleCardDump, IsTheFixturesDump) {
  // Binary mode compares the bytes as they are stored, line ends included.
  std::ifstream file(VORPEX_EXAMPLES "/oem-card.dump", std::ios::binary);
  std::ostringstream text;
  text << file.rdbuf();
  EXPECT_EQ(text.str(), testing_support::OemCardDump().text());
}

TEST_F(CardImportTest, RefusesWhatIsNoDumpWithStatus2) {
  write("card.profile", "vram_kb = 1024\n");
  write("short.dump", "vbe-dump 1\n4F00 00\n");
  // The 11 bytes of the first line push the file just over 1 MiB.
  write("large.dump", "vbe-dump 1\n" + std::string(1 << 20, '#'));
  // Nothing ever writes to this FIFO, so a plain open for reading would block; the refusal has to
  // come from the file's type. /dev/zero likewise never ends.
  ASSERT_EQ(::mkfifo((directory_ / "fifo").c_str(), 0600), 0);
  const std::pair<std::string, std::string> cases[] = {
      {"", "vorpex-cardimport: expects DUMP and PROFILE; try 'vorpex-cardimport --help'"},
      {"missing.dump out.profile", "missing.dump does not exist"},
      {"/dev/zero out.profile", "/dev/zero is a device, not a regular file"},
      {"fifo out.profile", "fifo is a FIFO, not a regular file"},
      {". out.profile", ". is a directory, not a file"},
      {"large.dump out.profile", "large.dump is larger than 1 MiB"},
      {"card.profile out.profile", "card.profile is not a card dump"},
      {"short.dump out.profile", "short.dump:2: the 4F00 block has 2 hexadecimal digits"},
  };
  for (const auto& [arguments, message] : cases) {
    const ToolRun run = import(arguments);
    EXPECT_EQ(run.status, 2) << arguments;
    EXPECT_NE(run.err.find(message), std::string::npos) << run.err;
  }
  // All the cases after the first name the same output file, so one check at the end covers them.
  EXPECT_FALSE(std::filesystem::exists(directory_ / "out.profile"));
  EXPECT_EQ(import("--help").status, 0);
  EXPECT_NE(read("out.txt").find("Usage: vorpex-cardimport [OPTION] DUMP PROFILE"),
            std::string::npos);
}

}  // namespace
