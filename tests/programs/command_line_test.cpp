// Every program's command line: --version and --help on stdout with status 0, and a usage
// error as one line on stderr with status 2.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "tests/support/process_runner.h"

namespace {

using testing::HasSubstr;
using testing::StartsWith;
using testing_support::ProcessOptions;
using testing_support::RunProcess;

// The name is what the program is expected to print for itself in version, usage and error lines,
// so it must match that output exactly; the path only starts the process.
struct Program {
  std::string name;
  std::string path;
  std::vector<std::string> tooMany;  // more operands than it takes
};

// The last test picks vorpex as kPrograms[1], so a new entry belongs after it or that index must
// change too.
const Program kPrograms[] = {
    {"keldovar", KELDOVAR_PATH, {"x"}},
    {"vorpex", VORPEX_RUNNER_PATH, {"a", "b"}},
    {"vorpex-convert", VORPEX_CONVERT_PATH, {"a", "b", "c"}},
    {"vorpex-printpreview", VORPEX_PRINTPREVIEW_PATH, {"a", "b", "c"}},
    {"vorpex-cardimport", VORPEX_CARDIMPORT_PATH, {"a", "b", "c"}},
};

// Takes args by value because the program's path is inserted in front of them, as the first
// element RunProcess gets.
testing_support::ProcessResult RunProgram(const Program& program, std::vector<std::string> args) {
  args.insert(args.begin(), program.path);
  return RunProcess(args, ProcessOptions{});
}

TEST(CommandLine, EveryProgramAnswersVersionAndHelp) {
  for (const Program& program : kPrograms) {
    const auto version = RunProgram(program, {"--version"});
    EXPECT_EQ(version.status, 0) << program.name;
    EXPECT_EQ(version.out, program.name + " " + VORPEX_VERSION + "\n");
    EXPECT_EQ(version.err, "");
    const auto help = RunProgram(program, {"--help"});
    EXPECT_EQ(help.status, 0) << program.name;
    // The space after the name keeps vorpex from passing with the usage line of vorpex-convert.
    EXPECT_THAT(help.out, StartsWith("Usage: " + program.name + " "));
    EXPECT_THAT(help.out, HasSubstr("--version"));
    EXPECT_EQ(help.err, "");
  }
}

TEST(CommandLine, EveryProgramTellsAUsageErrorInOneLine) {
  for (const Program& program : kPrograms) {
    // For vorpex the whole expected error is "vorpex: unknown option --bogus; try 'vorpex --help'"
    // and a newline.
    const std::string tail = "; try '" + program.name + " --help'\n";
    const auto bogus = RunProgram(program, {"--bogus"});
    EXPECT_EQ(bogus.status, 2) << program.name;
    EXPECT_EQ(bogus.err, program.name + ": unknown option --bogus" + tail);
    EXPECT_EQ(bogus.out, "");
    const auto tooMany = RunProgram(program, program.tooMany);
    EXPECT_EQ(tooMany.status, 2) << program.name;
    EXPECT_THAT(tooMany.err, StartsWith(program.name + ": unexpected argument "));
    EXPECT_THAT(tooMany.err, testing::EndsWith(tail));
    // Together with the tail, which ends in a newline, a count of one proves that nothing precedes
    // or follows the error line.
    EXPECT_EQ(std::count(tooMany.err.begin(), tooMany.err.end(), '\n'), 1);
  }
}

TEST(CommandLine, DashIsStdinAndDoubleDashEndsTheOptions) {
  const Program& vorpex = kPrograms[1];
  ProcessOptions options;
  options.input = "SetScreenMode 14 15 0 0\n.state maxX\n";
  const auto fromStdin = RunProcess({vorpex.path, "-"}, options);
  EXPECT_EQ(fromStdin.status, 0) << fromStdin.err;
  EXPECT_EQ(fromStdin.out, ".state maxX=639\n");
  // After --, a name that starts with - is a file name.
  const auto named = RunProgram(vorpex, {"--", "--bogus"});
  // Status 2 alone would also fit a rejected option; the message shows that --bogus was looked up
  // as a script.
  EXPECT_EQ(named.status, 2);
  EXPECT_THAT(named.err, HasSubstr("the script --bogus does not exist"));
}

}  // namespace
