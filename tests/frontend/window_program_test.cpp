// The real keldovar program with its window on a virtual X display (Xvfb): where the window
// opens, where a mode set puts it, and what it shows. Skipped where Xvfb or xdotool is missing.
#include <poll.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <thread>
#include <tuple>
#include <vector>

#include "tests/frontend/rgb_picture.h"
#include "tests/support/process_runner.h"
#include "tests/support/scratch_directory.h"

namespace {

using namespace std::chrono_literals;
using testing_support::ProcessOptions;
using testing_support::ProcessResult;
using testing_support::RunProcess;
using testing_support::StartedProcess;

bool HaveTools() {
  return !testing_support::FindProgram("Xvfb").empty() &&
         !testing_support::FindProgram("xdotool").empty();
}
constexpr const char* kNoTools = "Xvfb or xdotool (Debian packages xvfb, xdotool) is not installed";

// A virtual X display of the given size, for as long as the object lives.
class VirtualDisplay {
 public:
  VirtualDisplay(const std::filesystem::path& directory, const std::string& screen)
      : xvfb_({"Xvfb", "-displayfd", "3", "-screen", "0", screen + "x24", "-nolisten", "tcp"},
              Options(directory)) {
    close(number_[1]);
    std::string number;
    pollfd p{number_[0], POLLIN, 0};
    char c = 0;
    while (poll(&p, 1, 20000) > 0 && read(number_[0], &c, 1) == 1 && c != '\n') number += c;
    close(number_[0]);
    if (xvfb_.started() && !number.empty()) name_ = ":" + number;
  }
  // Empty when Xvfb did not start.
  const std::string& name() const { return name_; }

  // A command run on this display.
  ProcessResult run(const std::vector<std::string>& argv) const {
    ProcessOptions options;
    options.searchPath = true;
    options.environment = {"DISPLAY=" + name_};
    return RunProcess(argv, options);
  }
  // What it prints, or empty when it fails.
  std::string output(const std::vector<std::string>& argv) const {
    const ProcessResult r = run(argv);
    return r.status == 0 ? r.out : std::string();
  }
  // The whole screen, or its area at x, y of w x h, as a picture.
  testing_support::RgbPicture screenshot(const std::filesystem::path& file, int x = 0, int y = 0,
                                         int w = 0, int h = 0) const {
    std::vector<std::string> argv = {"import", "-window", "root"};
    if (w > 0)
      argv.insert(argv.end(), {"-crop", std::to_string(w) + "x" + std::to_string(h) + "+" +
                                            std::to_string(x) + "+" + std::to_string(y)});
    argv.push_back(file.string());
    EXPECT_EQ(run(argv).status, 0);
    return testing_support::ReadPicture(file);
  }

 private:
  ProcessOptions Options(const std::filesystem::path& directory) {
    EXPECT_EQ(pipe(number_), 0);
    ProcessOptions options;
    options.directory = directory;
    options.searchPath = true;
    options.out = options.err = testing_support::Sink::kNowhere;
    options.extraFd = number_[1];  // Xvfb writes its display number there
    return options;
  }

  int number_[2] = {-1, -1};
  StartedProcess xvfb_;
  std::string name_;
};

std::string TextOf(const std::filesystem::path& file) {
  std::ifstream in(file);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

struct Geometry {
  int x = -1, y = -1, w = -1, h = -1;
};

// The window named like title on the display: its place and size.
Geometry WindowGeometry(const VirtualDisplay& display, const std::string& title) {
  Geometry g;
  const std::string id = display.output({"xdotool", "search", "--name", title});
  if (id.empty()) return g;
  const std::string text =
      display.output({"xdotool", "getwindowgeometry", id.substr(0, id.find('\n'))});
  const size_t position = text.find("Position:"), geometry = text.find("Geometry:");
  if (position == std::string::npos || geometry == std::string::npos) return g;
  std::sscanf(text.c_str() + position, "Position: %d,%d", &g.x, &g.y);
  std::sscanf(text.c_str() + geometry, "Geometry: %dx%d", &g.w, &g.h);
  return g;
}

// Waits up to ten seconds for the window named like title.
Geometry AwaitWindow(const VirtualDisplay& display, const std::string& title) {
  Geometry g;
  for (int i = 0; i < 200 && g.w < 0; ++i, std::this_thread::sleep_for(50ms))
    g = WindowGeometry(display, title);
  return g;
}

// keldovar in its window on the display, its stdin a pipe the test writes to, its stderr kept
// in keldovar.err and a screenshot of its last screen in screen.png.
ProcessOptions WindowOptions(const std::filesystem::path& directory,
                             const VirtualDisplay& display) {
  ProcessOptions options;
  options.directory = directory;
  options.in = testing_support::Source::kHeldOpen;
  options.out = testing_support::Sink::kNowhere;
  options.err = testing_support::Sink::kFile;
  options.errorFile = directory / "keldovar.err";
  options.environment = {"DISPLAY=" + display.name(), "VORPEX_DISPLAY=window",
                         "VORPEX_SCREENSHOT=screen.png"};
  return options;
}

// The sign of the answers drawn headless, as its screenshot.
testing_support::RgbPicture HeadlessSign(const std::filesystem::path& directory,
                                         const std::string& answers) {
  std::filesystem::create_directory(directory);
  ProcessOptions options;
  options.directory = directory;
  options.input = answers + "x";
  options.environment = {"VORPEX_DISPLAY=none", "VORPEX_SCREENSHOT=screen.png"};
  EXPECT_EQ(RunProcess({KELDOVAR_PATH}, options).status, 0);
  return testing_support::ReadPicture(directory / "screen.png");
}

TEST(WindowProgramTest, TheWindowFitsTheDesktopFollowsModeSetsAndShowsTheSign) {
  if (!HaveTools()) GTEST_SKIP() << kNoTools;
  const std::filesystem::path dir = testing_support::FreshScratchDirectoryForCurrentTest();
  const VirtualDisplay display(dir, "1280x1024");
  ASSERT_FALSE(display.name().empty()) << "Xvfb did not start";

  const std::string answers = "3\n2\n1,14\nHELLO\nWORLD!\n";
  const testing_support::RgbPicture expected = HeadlessSign(dir / "headless", answers);
  ASSERT_EQ(expected.width, 1024);

  const std::filesystem::path errors = dir / "keldovar.err";
  StartedProcess keldovar({KELDOVAR_PATH}, WindowOptions(dir, display));
  ASSERT_TRUE(keldovar.started());
  // Piped input opens no window, and its end stops the run as it does headless.
  const auto started = std::chrono::steady_clock::now();
  ProcessOptions piped;
  piped.directory = dir;
  piped.input = "1\n2\n1,14\n";
  piped.out = piped.err = testing_support::Sink::kNowhere;
  piped.environment = {"DISPLAY=" + display.name()};
  EXPECT_EQ(RunProcess({KELDOVAR_PATH}, piped).status, 1);
  EXPECT_LT(std::chrono::steady_clock::now() - started, 10s);

  // The text screen, 640 x 400, opens at twice its size: a bare X server draws no frame, so
  // 1280 x 800 fits 1280 x 1024; centred.
  Geometry g = AwaitWindow(display, "keldovar .* 80 .* 25 text");
  ASSERT_EQ(std::tuple(g.x, g.y, g.w, g.h), std::tuple(0, 112, 1280, 800))
      << "keldovar: " << keldovar.wait(0ms).status << ", its stderr: " << TextOf(errors);

  // 1024 x 768: once, centred on the desktop, which draws no frame.
  keldovar.write(answers);
  g = AwaitWindow(display, "1024 .* 768, 256 colours");
  EXPECT_EQ(std::tuple(g.x, g.y, g.w, g.h), std::tuple(128, 128, 1024, 768));
  // The window shows the finished sign at the key wait; on a busy machine that takes a while,
  // so the desktop is looked at until it shows the sign a headless run of the same answers saved.
  testing_support::RgbPicture window;
  for (int i = 0; i < 200 && window.rgb != expected.rgb; ++i, std::this_thread::sleep_for(100ms)) {
    window = display.screenshot(dir / "window.png", 128, 128, 1024, 768);
    ASSERT_FALSE(window.rgb.empty());
  }

  keldovar.write("x");  // a key typed in the terminal counts: the sign is saved
  ASSERT_EQ(keldovar.wait(20s).status, 0);
  const testing_support::RgbPicture screen = testing_support::ReadPicture(dir / "screen.png");
  EXPECT_EQ(screen.rgb, expected.rgb);
  ASSERT_EQ(window.width, screen.width);
  ASSERT_EQ(window.height, screen.height);
  EXPECT_EQ(window.rgb, screen.rgb);
}

// The picture shrunk to w x h by area averaging: each pixel the mean of the source area it
// covers, partly covered source pixels weighed by their part.
std::vector<double> AreaAverage(const testing_support::RgbPicture& from, int w, int h) {
  std::vector<double> out(static_cast<size_t>(w) * h * 3);
  const double sx = double(from.width) / w, sy = double(from.height) / h;
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      double sum[3] = {0, 0, 0}, weight = 0;
      for (int v = int(y * sy); v < std::min(from.height, int(std::ceil((y + 1) * sy))); ++v) {
        const double wy = std::min(v + 1.0, (y + 1) * sy) - std::max(double(v), y * sy);
        for (int u = int(x * sx); u < std::min(from.width, int(std::ceil((x + 1) * sx))); ++u) {
          const double wx = std::min(u + 1.0, (x + 1) * sx) - std::max(double(u), x * sx);
          for (int c = 0; c < 3; ++c) sum[c] += from.at(u, v)[c] * wx * wy;
          weight += wx * wy;
        }
      }
      for (int c = 0; c < 3; ++c) out[(static_cast<size_t>(y) * w + x) * 3 + c] = sum[c] / weight;
    }
  return out;
}

double LargestDifference(const testing_support::RgbPicture& shown,
                         const std::vector<double>& expected) {
  if (shown.rgb.size() != expected.size()) return 255;
  double largest = 0;
  for (size_t i = 0; i < expected.size(); ++i)
    largest = std::max(largest, std::abs(shown.rgb[i] - expected[i]));
  return largest;
}

TEST(WindowProgramTest, AShrunkWindowAveragesTheScreensPixels) {
  if (!HaveTools()) GTEST_SKIP() << kNoTools;
  const std::filesystem::path dir = testing_support::FreshScratchDirectoryForCurrentTest();
  const VirtualDisplay display(dir, "800x600");
  ASSERT_FALSE(display.name().empty()) << "Xvfb did not start";
  StartedProcess keldovar({KELDOVAR_PATH}, WindowOptions(dir, display));
  ASSERT_TRUE(keldovar.started());
  keldovar.write("3\n2\n1,14\nHELLO\nWORLD!\n");
  const Geometry g = AwaitWindow(display, "1024 .* 768, 256 colours");
  ASSERT_GT(g.w, 0) << TextOf(dir / "keldovar.err");
  EXPECT_LE(g.w, 800);
  EXPECT_LE(g.h, 600);
  // The sign's own screenshot is written when it leaves the mode; the window is looked at
  // first, until it shows the finished sign.
  const testing_support::RgbPicture expected =
      HeadlessSign(dir / "headless", "3\n2\n1,14\nHELLO\nWORLD!\n");
  ASSERT_EQ(expected.width, 1024);
  const std::vector<double> shrunk = AreaAverage(expected, g.w, g.h);
  double difference = 255;
  for (int i = 0; i < 100 && difference > 2; ++i, std::this_thread::sleep_for(100ms))
    difference =
        LargestDifference(display.screenshot(dir / "window.png", g.x, g.y, g.w, g.h), shrunk);
  EXPECT_LE(difference, 2) << "levels of a channel, at most, between the window and the average";
  keldovar.write("x");
  ASSERT_EQ(keldovar.wait(20s).status, 0);
  EXPECT_EQ(testing_support::ReadPicture(dir / "screen.png").rgb, expected.rgb);
}

// keldovar in its 640 x 480 window on a 1024 x 768 display, the small sign drawn, waiting for
// the sign's key.
class SignWindowTest : public testing::Test {
 protected:
  static constexpr const char* kTitle = "640 .* 480, 256 colours";

  void SetUp() override {
    if (!HaveTools()) GTEST_SKIP() << kNoTools;
    dir_ = testing_support::FreshScratchDirectoryForCurrentTest();
    display_.emplace(dir_, "1024x768");
    ASSERT_FALSE(display_->name().empty()) << "Xvfb did not start";
    keldovar_.emplace(std::vector<std::string>{KELDOVAR_PATH}, WindowOptions(dir_, *display_));
    ASSERT_TRUE(keldovar_->started());
    keldovar_->write("1\n2\n1,14\nHELLO\nWORLD!\n");
    windowed_ = AwaitWindow(*display_, kTitle);
    ASSERT_EQ(windowed_.w, 640) << TextOf(dir_ / "keldovar.err");
    const std::string found = display_->output({"xdotool", "search", "--name", kTitle});
    id_ = found.substr(0, found.find('\n'));
  }

  // Whether the window comes to that place and size within five seconds.
  bool awaitGeometry(const Geometry& wanted) const {
    Geometry g;
    for (int i = 0; i < 100; ++i, std::this_thread::sleep_for(50ms)) {
      g = WindowGeometry(*display_, kTitle);
      if (g.x == wanted.x && g.y == wanted.y && g.w == wanted.w && g.h == wanted.h) return true;
    }
    ADD_FAILURE() << "the window is " << g.w << "x" << g.h << "+" << g.x << "+" << g.y
                  << ", wanted " << wanted.w << "x" << wanted.h << "+" << wanted.x << "+"
                  << wanted.y;
    return false;
  }

  std::filesystem::path dir_;
  std::optional<VirtualDisplay> display_;
  std::optional<StartedProcess> keldovar_;  // ended before the display
  Geometry windowed_;
  std::string id_;
};

TEST_F(SignWindowTest, AWindowClosedFromOutsideStopsTheProgramCleanly) {
  ASSERT_EQ(display_->run({"xdotool", "windowclose", id_}).status, 0);
  EXPECT_EQ(keldovar_->wait(10s).status, 1);
  EXPECT_EQ(TextOf(dir_ / "keldovar.err"), "keldovar: the window was closed; the program stops\n");
}

// Alt+Enter is the window's own key: it covers the display and comes back to the window's
// place, and the program, waiting for the sign's key, never sees it.
TEST_F(SignWindowTest, AltEnterTogglesFullscreenWithoutReachingTheProgram) {
  ASSERT_EQ(display_->run({"xdotool", "windowfocus", "--sync", id_}).status, 0);
  ASSERT_EQ(display_->run({"xdotool", "key", "--window", id_, "alt+Return"}).status, 0);
  EXPECT_TRUE(awaitGeometry({0, 0, 1024, 768}));
  ASSERT_EQ(display_->run({"xdotool", "key", "--window", id_, "alt+Return"}).status, 0);
  EXPECT_TRUE(awaitGeometry(windowed_));
  EXPECT_TRUE(keldovar_->wait(300ms).timedOut) << "the key reached the program";
  EXPECT_FALSE(std::filesystem::exists(dir_ / "KELDOVAR.BMP"));
  keldovar_->write("x");
  EXPECT_EQ(keldovar_->wait(20s).status, 0);
  EXPECT_TRUE(std::filesystem::exists(dir_ / "KELDOVAR.BMP"));
}

}  // namespace
