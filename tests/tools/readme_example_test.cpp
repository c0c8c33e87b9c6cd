// The README's example, run by the README's own command: the program it names, the script it
// feeds on stdin, and the picture it says comes out.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <spawn.h>
#include <sys/wait.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "tests/support/png_image.h"
#include "tests/support/scratch_directory.h"

namespace {

// Takes the example script out of the README, runs the runner on it in a fresh folder, and checks
// the printed text and every pixel of the PNG. ExampleScript finds the script by this exact line,
// so the README's command and this constant have to change together. RunRunner passes stdin and
// stdout through files in that folder, where pixels.png is then expected.
constexpr char kCommandLine[] = "build/vorpex <<'EOF'";

// The script between the example's command line and its EOF line.
std::string ExampleScript() {
  std::ifstream readme(VORPEX_README);
  std::string line, script;
  bool inside = false;
  // The order of the checks keeps both marker lines out of the script: EOF returns before it is
  // added, and the command line sets the flag only after the adding step. A missing command line
  // or a missing EOF gives an empty string, which the test reports.
  while (std::getline(readme, line)) {
    if (inside && line == "EOF") return script;
    if (inside) script += line + "\n";
    if (line == kCommandLine) inside = true;
  }
  return {};
}

struct RunResult {
  // Stays -1 when the program cannot be started; a program ended by a signal gives -1 too.
  int status = -1;
  std::string out;
};

// Runs the runner in `directory` with `input` on stdin.
RunResult RunRunner(const std::filesystem::path& directory, const std::string& input) {
  const auto in = directory / "stdin.txt";
  const auto out = directory / "stdout.txt";
  // The temporary stream is closed at the end of this statement, so the input is on disk before
  // the child opens it.
  std::ofstream(in) << input;
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  // The child carries these out in the order they are added. Both files are opened before the
  // change of directory, so a relative folder path still resolves from the test's own directory.
  posix_spawn_file_actions_addopen(&actions, 0, in.c_str(), O_RDONLY, 0);
  posix_spawn_file_actions_addopen(&actions, 1, out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  posix_spawn_file_actions_addchdir_np(&actions, directory.c_str());
  std::string program = VORPEX_RUNNER;
  std::array<char*, 2> argv = {program.data(), nullptr};
  pid_t pid = 0;
  RunResult run;
  if (posix_spawn(&pid, program.c_str(), &actions, nullptr, argv.data(), environ) == 0) {
    int status = 0;
    waitpid(pid, &status, 0);
    run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }
  posix_spawn_file_actions_destroy(&actions);
  std::stringstream text;
  text << std::ifstream(out).rdbuf();
  run.out = text.str();
  return run;
}

using testing_support::Rgb;

// A DAC intensity of 0..63 shown in 8 bits.
constexpr uint8_t Shown(int dac) {
  // Adding 31, about half of 63, rounds to the nearest value: 42 gives 10741 / 63 = 170, 21 gives
  // 85 and 63 gives 255.
  return static_cast<uint8_t>((dac * 255 + 31) / 63);
}

TEST(ReadmeExampleTest, DrawsThePixelsItDescribes) {
  const std::string script = ExampleScript();
  ASSERT_FALSE(script.empty()) << "no example after \"" << kCommandLine << "\" in the README";
  // A fresh folder means that pixels.png cannot be left from an earlier run.
  const auto directory = testing_support::FreshScratchDirectory("readme-example");

  const RunResult run = RunRunner(directory, script);
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(run.out, "ReadPixel result=2\n0 4 2 1 15 0\n");

  const testing_support::RgbImage image = testing_support::ReadPng(directory / "pixels.png");
  // The size must hold before pixels are read: the last one checked is at x 639.
  ASSERT_EQ(image.width, 640u);
  ASSERT_EQ(image.height, 480u);
  // Colours of the default palette: 4 red (42, 0, 0), 2 green, 1 blue, 15 white, 14 yellow
  // (63, 63, 21).
  const Rgb red{Shown(42), 0, 0}, green{0, Shown(42), 0}, blue{0, 0, Shown(42)};
  const Rgb white{255, 255, 255}, yellow{255, 255, Shown(21)}, black{0, 0, 0};
  struct Expected {
    uint32_t x, y;
    Rgb colour;
  };
  const Expected drawn[] = {
      {100, 100, red}, {101, 100, green}, {102, 100, blue}, {103, 100, white}, {639, 0, yellow}};
  // Five lit pixels in all, together with the five found at their places below, leave no room for
  // a stray one.
  std::size_t lit = 0;
  for (uint32_t y = 0; y < image.height; ++y)
    for (uint32_t x = 0; x < image.width; ++x)
      if (!(image.at(x, y) == black)) ++lit;
  EXPECT_EQ(lit, std::size(drawn));
  for (const Expected& e : drawn) {
    const Rgb got = image.at(e.x, e.y);
    EXPECT_TRUE(got == e.colour) << e.x << "," << e.y << ": " << int(got.r) << " " << int(got.g)
                                 << " " << int(got.b);
  }
}

}  // namespace
