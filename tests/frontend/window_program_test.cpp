// The real keldovar program with its window on a virtual X display (Xvfb): where the window
// opens, where a mode set puts it, and what it shows. Skipped where Xvfb or xdotool is missing.
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <thread>
#include <tuple>
#include <vector>

#include "tests/frontend/rgb_picture.h"
#include "tests/support/scratch_directory.h"

namespace {

using namespace std::chrono_literals;

// A process started with the given environment, its stdin a pipe the test writes to.
class Process {
 public:
  Process(std::vector<std::string> argv, std::vector<std::string> env,
          const std::filesystem::path& directory, int extraFd = -1,
          const std::string& errorFile = "/dev/null") {
    int in[2];
    EXPECT_EQ(pipe(in), 0);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, in[0], 0);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 2, errorFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                     0644);
    if (extraFd >= 0) posix_spawn_file_actions_adddup2(&actions, extraFd, 3);
    posix_spawn_file_actions_addclose(&actions, in[1]);
    posix_spawn_file_actions_addchdir_np(&actions, directory.c_str());
    std::vector<char*> args, envp;
    for (std::string& a : argv) args.push_back(a.data());
    args.push_back(nullptr);
    for (std::string& e : env) envp.push_back(e.data());
    envp.push_back(nullptr);
    started_ = posix_spawnp(&pid_, args[0], &actions, nullptr, args.data(), envp.data()) == 0;
    posix_spawn_file_actions_destroy(&actions);
    close(in[0]);
    in_ = in[1];
  }
  ~Process() {
    close(in_);
    if (pid_ > 0 && exitStatus(0ms) == kRunning) {
      kill(pid_, SIGKILL);
      waitpid(pid_, nullptr, 0);
    }
  }

  static constexpr int kRunning = -2;

  bool started() const { return started_; }
  void write(const std::string& s) {
    EXPECT_EQ(::write(in_, s.data(), s.size()), ssize_t(s.size()));
  }
  // The exit status once it ends within the time (-1 for a signal), else kRunning.
  int exitStatus(std::chrono::milliseconds within) {
    const auto limit = std::chrono::steady_clock::now() + within;
    do {
      int status = 0;
      if (waitpid(pid_, &status, WNOHANG) == pid_) {
        pid_ = -1;
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
      }
      std::this_thread::sleep_for(10ms);
    } while (std::chrono::steady_clock::now() < limit);
    return kRunning;
  }

 private:
  pid_t pid_ = -1;
  int in_ = -1;
  bool started_ = false;
};

// What a command prints, or empty when it fails.
std::string Output(const std::string& command) {
  std::string out;
  FILE* p = popen(command.c_str(), "r");
  if (!p) return out;
  char buffer[256];
  while (std::fgets(buffer, sizeof buffer, p)) out += buffer;
  return pclose(p) == 0 ? out : std::string();
}

std::string TextOf(const std::filesystem::path& file) {
  std::ifstream in(file);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

struct Geometry {
  int x = -1, y = -1, w = -1, h = -1;
};

// The window named like title on the display: its place and size.
Geometry WindowGeometry(const std::string& display, const std::string& title) {
  Geometry g;
  const std::string id = Output("DISPLAY=" + display + " xdotool search --name '" + title + "'");
  if (id.empty()) return g;
  const std::string text = Output("DISPLAY=" + display + " xdotool getwindowgeometry " + id);
  const size_t position = text.find("Position:"), geometry = text.find("Geometry:");
  if (position == std::string::npos || geometry == std::string::npos) return g;
  std::sscanf(text.c_str() + position, "Position: %d,%d", &g.x, &g.y);
  std::sscanf(text.c_str() + geometry, "Geometry: %dx%d", &g.w, &g.h);
  return g;
}

TEST(WindowProgramTest, TheWindowFitsTheDesktopFollowsModeSetsAndShowsTheSign) {
  if (std::system("command -v Xvfb >/dev/null && command -v xdotool >/dev/null") != 0)
    GTEST_SKIP() << "Xvfb or xdotool (Debian packages xvfb, xdotool) is not installed";
  const std::filesystem::path dir = testing_support::FreshScratchDirectoryForCurrentTest();
  signal(SIGPIPE, SIG_IGN);  // a program that has ended fails the test, not the test's process
  int displayPipe[2];
  ASSERT_EQ(pipe(displayPipe), 0);
  Process xvfb({"Xvfb", "-displayfd", "3", "-screen", "0", "1280x1024x24", "-nolisten", "tcp"},
               {"PATH=/usr/bin:/bin"}, dir, displayPipe[1]);
  close(displayPipe[1]);
  ASSERT_TRUE(xvfb.started());
  std::string number;
  pollfd p{displayPipe[0], POLLIN, 0};
  char c = 0;
  while (poll(&p, 1, 20000) > 0 && read(displayPipe[0], &c, 1) == 1 && c != '\n') number += c;
  close(displayPipe[0]);
  ASSERT_FALSE(number.empty()) << "Xvfb did not start";
  const std::string display = ":" + number;

  const std::string answers = "3\n2\n1,14\nHELLO\nWORLD!\n";
  const std::filesystem::path headless = dir / "headless";
  std::filesystem::create_directory(headless);
  ASSERT_EQ(
      std::system(("cd '" + headless.string() + "' && printf '" + answers +
                   "x' | env -i VORPEX_DISPLAY=none VORPEX_SCREENSHOT=screen.png " KELDOVAR_PATH
                   " >/dev/null")
                      .c_str()),
      0);
  const testing_support::RgbPicture expected =
      testing_support::ReadPicture(headless / "screen.png");
  ASSERT_EQ(expected.width, 1024);

  const std::filesystem::path errors = dir / "keldovar.err";
  Process keldovar({KELDOVAR_PATH},
                   {"DISPLAY=" + display, "VORPEX_DISPLAY=window", "VORPEX_SCREENSHOT=screen.png"},
                   dir, -1, errors.string());
  ASSERT_TRUE(keldovar.started());
  // Piped input opens no window, and its end stops the run as it does headless.
  const auto started = std::chrono::steady_clock::now();
  EXPECT_EQ(std::system(("cd '" + dir.string() + "' && printf '1\\n2\\n1,14\\n' | env -i DISPLAY=" +
                         display + " " KELDOVAR_PATH " >/dev/null 2>&1")
                            .c_str()),
            1 << 8);
  EXPECT_LT(std::chrono::steady_clock::now() - started, 10s);

  // The text screen, 640 x 400, opens at twice its size: a bare X server draws no frame, so
  // 1280 x 800 fits 1280 x 1024; centred.
  Geometry g;
  for (int i = 0; i < 200 && g.w < 0; ++i, std::this_thread::sleep_for(50ms))
    g = WindowGeometry(display, "keldovar .* 80 .* 25 text");
  ASSERT_EQ(std::tuple(g.x, g.y, g.w, g.h), std::tuple(0, 112, 1280, 800))
      << "keldovar's status: " << keldovar.exitStatus(0ms) << ", its stderr: " << TextOf(errors);

  // 1024 x 768: once, centred on the desktop, which draws no frame.
  keldovar.write(answers);
  g = {};
  for (int i = 0; i < 200 && g.w < 0; ++i, std::this_thread::sleep_for(50ms))
    g = WindowGeometry(display, "1024 .* 768, 256 colours");
  EXPECT_EQ(std::tuple(g.x, g.y, g.w, g.h), std::tuple(128, 128, 1024, 768));
  // The window shows the finished sign at the key wait; on a busy machine that takes a while,
  // so the desktop is looked at until it shows the sign a headless run of the same answers saved.
  testing_support::RgbPicture window;
  for (int i = 0; i < 200 && window.rgb != expected.rgb; ++i, std::this_thread::sleep_for(100ms)) {
    ASSERT_EQ(std::system(("DISPLAY=" + display + " import -window root -crop 1024x768+128+128 '" +
                           (dir / "window.png").string() + "'")
                              .c_str()),
              0);
    window = testing_support::ReadPicture(dir / "window.png");
  }

  keldovar.write("x");  // a key typed in the terminal counts: the sign is saved
  ASSERT_EQ(keldovar.exitStatus(20s), 0);
  const testing_support::RgbPicture screen = testing_support::ReadPicture(dir / "screen.png");
  EXPECT_EQ(screen.rgb, expected.rgb);
  ASSERT_EQ(window.width, screen.width);
  ASSERT_EQ(window.height, screen.height);
  EXPECT_EQ(window.rgb, screen.rgb);
}

}  // namespace
