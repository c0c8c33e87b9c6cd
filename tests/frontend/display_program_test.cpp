// The real keldovar program and its front ends: the window refused where no display is, and the
// terminal preview on a terminal that shows Sixel pictures (a pseudo-terminal whose other end
// answers like one).
#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include "tests/frontend/rgb_picture.h"
#include "tests/support/process_runner.h"
#include "tests/support/scratch_directory.h"

namespace {

using testing_support::FreshScratchDirectoryForCurrentTest;
using testing_support::ReadPicture;
using testing_support::RgbPicture;

TEST(DisplayProgramTest, AWindowWithoutADisplayIsRefusedWithStatus2) {
  // No DISPLAY, no WAYLAND_DISPLAY, no SDL_VIDEODRIVER.
  testing_support::ProcessOptions options;
  options.directory = FreshScratchDirectoryForCurrentTest();
  options.environment = {"VORPEX_DISPLAY=window"};
  const testing_support::ProcessResult r = testing_support::RunProcess({KELDOVAR_PATH}, options);
  EXPECT_EQ(r.status, 2);
  EXPECT_EQ(r.err.rfind("keldovar: cannot open a window: ", 0), 0u) << r.err;
  EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 1) << r.err;
  EXPECT_EQ(r.out, "");
}

// keldovar on a pseudo-terminal of 120 x 40 cells and 1400 x 1000 pixels. The test plays the
// terminal: it answers the device attributes query as a Sixel terminal, answers the dialogue
// once it is asked, and presses a key once a picture has come.
class SixelTerminal {
 public:
  explicit SixelTerminal(const std::filesystem::path& directory) {
    winsize size{40, 120, 1400, 1000};
    int slave = -1;
    EXPECT_EQ(openpty(&master_, &slave, nullptr, nullptr, &size), 0);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    for (int fd : {0, 1, 2}) posix_spawn_file_actions_adddup2(&actions, slave, fd);
    posix_spawn_file_actions_addclose(&actions, master_);
    posix_spawn_file_actions_addchdir_np(&actions, directory.c_str());
    char path[] = KELDOVAR_PATH;
    char* argv[] = {path, nullptr};
    std::vector<std::string> env = {"VORPEX_DISPLAY=terminal", "VORPEX_SCREENSHOT=screen.png",
                                    "TERM=xterm"};
    std::vector<char*> envp;
    for (std::string& e : env) envp.push_back(e.data());
    envp.push_back(nullptr);
    EXPECT_EQ(posix_spawn(&pid_, path, &actions, nullptr, argv, envp.data()), 0);
    posix_spawn_file_actions_destroy(&actions);
    close(slave);
  }
  ~SixelTerminal() { close(master_); }

  // Plays the terminal until the program ends (or 20 s pass); its exit status, -1 if none.
  int play(const std::string& answers) {
    const auto limit = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    bool attributes = false, dialogue = false, key = false;
    while (std::chrono::steady_clock::now() < limit) {
      pollfd p{master_, POLLIN, 0};
      if (poll(&p, 1, 50) > 0) {
        char buffer[65536];
        const ssize_t n = read(master_, buffer, sizeof buffer);
        if (n <= 0) return waitForEnd(0);  // the program's side has closed
        output_.append(buffer, static_cast<size_t>(n));
      }
      if (!attributes && output_.find("\x1b[c") != std::string::npos)
        attributes = send("\x1b[?62;4;22c");
      if (!dialogue && output_.find("Input an integer") != std::string::npos)
        dialogue = send(answers);
      if (!key && !picture().empty()) key = send("x");
      if (const int status = waitForEnd(WNOHANG); status != kRunning) return status;
    }
    kill(pid_, SIGKILL);
    waitForEnd(0);
    return -1;
  }

  // The first whole Sixel image (DCS ... ST) the program sent, or empty.
  std::string picture() const {
    const size_t start = output_.find("\x1bP");
    if (start == std::string::npos) return {};
    const size_t end = output_.find("\x1b\\", start);
    return end == std::string::npos ? std::string() : output_.substr(start, end + 2 - start);
  }
  const std::string& output() const { return output_; }

 private:
  static constexpr int kRunning = -2;

  // The exit status once the program has ended (-1 when a signal ended it), else kRunning.
  int waitForEnd(int options) {
    int status = 0;
    if (waitpid(pid_, &status, options) != pid_) return kRunning;
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }

  bool send(const std::string& s) {
    EXPECT_EQ(write(master_, s.data(), s.size()), static_cast<ssize_t>(s.size()));
    return true;
  }

  int master_ = -1;
  pid_t pid_ = -1;
  std::string output_;
};

TEST(DisplayProgramTest, OnASixelTerminalTheSignsPreviewDecodesToTheScreen) {
  if (std::system("command -v sixel2png >/dev/null 2>&1") != 0)
    GTEST_SKIP() << "sixel2png (Debian package libsixel-bin) is not installed";
  const std::filesystem::path dir = FreshScratchDirectoryForCurrentTest();
  SixelTerminal terminal(dir);
  ASSERT_EQ(terminal.play("1\n2\n1,14\nHELLO\nWORLD!\n"), 0) << terminal.output();
  const std::string picture = terminal.picture();
  ASSERT_FALSE(picture.empty()) << "no Sixel picture was sent";
  std::ofstream(dir / "preview.six", std::ios::binary) << picture;
  ASSERT_EQ(std::system(("sixel2png -i '" + (dir / "preview.six").string() + "' -o '" +
                         (dir / "preview.png").string() + "'")
                            .c_str()),
            0);

  // The drawing, not the screen around it: the smallest rectangle of the 640 x 480 screen that
  // holds every pixel not of the background black, less the prompt on the bottom text row (16
  // lines), shown at the largest whole factor that fits 1400 x (1000 less a line).
  const RgbPicture screen = ReadPicture(dir / "screen.png");
  const RgbPicture preview = ReadPicture(dir / "preview.png");
  ASSERT_EQ(screen.width, 640);
  ASSERT_EQ(screen.height, 480);
  int left = screen.width, top = screen.height, right = -1, bottom = -1;
  for (int y = 0; y < screen.height - 16; ++y)
    for (int x = 0; x < screen.width; ++x) {
      const uint8_t* p = screen.at(x, y);
      if (p[0] == 0 && p[1] == 0 && p[2] == 0) continue;
      left = std::min(left, x), right = std::max(right, x);
      top = std::min(top, y), bottom = std::max(bottom, y);
    }
  ASSERT_GE(right, left) << "nothing drawn";
  const int w = right - left + 1, h = bottom - top + 1;
  const int f = std::min(1400 / w, (1000 - 1000 / 40) / h);
  ASSERT_GE(f, 2);
  ASSERT_EQ(preview.width, w * f);
  ASSERT_EQ(preview.height, h * f);
  // Sixel colours are given in whole percent: each channel comes back within 255 / 200.
  int differing = 0;
  std::string first;
  for (int y = 0; y < preview.height; ++y) {
    for (int x = 0; x < preview.width; ++x) {
      const uint8_t* a = preview.at(x, y);
      const uint8_t* e = screen.at(left + x / f, top + y / f);
      for (int c = 0; c < 3; ++c) {
        if (std::abs(a[c] - e[c]) > 2) {
          if (differing++ == 0)
            first = "(" + std::to_string(x) + ", " + std::to_string(y) + ") channel " +
                    std::to_string(c) + ": " + std::to_string(a[c]) + " for " +
                    std::to_string(e[c]);
          break;
        }
      }
    }
  }
  EXPECT_EQ(differing, 0) << "first: " << first;
}

}  // namespace
