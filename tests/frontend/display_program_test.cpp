// The real keldovar program and its front ends: the window refused where no display is, and the
// terminal preview on a terminal that shows Sixel pictures (a pseudo-terminal whose other end
// answers like one).
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <sstream>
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

// keldovar on a pseudo-terminal with the terminal preview and a screenshot of its last screen.
// The test plays the terminal: it answers the device attributes query with `attributes`,
// answers the dialogue once it is asked, and presses a key once `shown` finds a picture in
// what the program wrote.
class PlayedTerminal {
 public:
  PlayedTerminal(const std::filesystem::path& directory, testing_support::TerminalSize size,
                 std::string attributes)
      : process_({KELDOVAR_PATH}, Options(directory, size)), attributes_(std::move(attributes)) {}

  // Plays the terminal until the program ends (or 20 s pass); its exit status, -1 if none.
  int play(const std::string& answers, const std::function<bool(const std::string&)>& shown) {
    const auto limit = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    bool attributes = false, dialogue = false, key = false;
    while (std::chrono::steady_clock::now() < limit) {
      process_.readTerminal(std::chrono::milliseconds(50));
      const std::string& out = output();
      if (!attributes && out.find("\x1b[c") != std::string::npos) attributes = send(attributes_);
      if (!dialogue && out.find("Input an integer") != std::string::npos) dialogue = send(answers);
      if (!key && dialogue && shown(out)) key = send("x");
      const testing_support::ProcessResult r = process_.wait(std::chrono::milliseconds(0));
      if (!r.timedOut) return r.status;
    }
    return -1;
  }
  const std::string& output() const { return process_.terminalOutput(); }

 private:
  static testing_support::ProcessOptions Options(const std::filesystem::path& directory,
                                                 testing_support::TerminalSize size) {
    testing_support::ProcessOptions options;
    options.directory = directory;
    options.in = testing_support::Source::kTerminal;
    options.out = options.err = testing_support::Sink::kTerminal;
    options.terminal = size;
    options.environment = {"VORPEX_DISPLAY=terminal", "VORPEX_SCREENSHOT=screen.png", "TERM=xterm"};
    return options;
  }
  bool send(const std::string& s) {
    process_.write(s);
    return true;
  }

  testing_support::StartedProcess process_;
  std::string attributes_;
};

// The first whole Sixel image (DCS ... ST) in the output, or empty.
std::string SixelPicture(const std::string& output) {
  const size_t start = output.find("\x1bP");
  if (start == std::string::npos) return {};
  const size_t end = output.find("\x1b\\", start);
  return end == std::string::npos ? std::string() : output.substr(start, end + 2 - start);
}

TEST(DisplayProgramTest, OnASixelTerminalTheSignsPreviewDecodesToTheScreen) {
  if (testing_support::FindProgram("sixel2png").empty())
    GTEST_SKIP() << "sixel2png (Debian package libsixel-bin) is not installed";
  const std::filesystem::path dir = FreshScratchDirectoryForCurrentTest();
  PlayedTerminal terminal(dir, {40, 120, 1400, 1000}, "\x1b[?62;4;22c");
  ASSERT_EQ(terminal.play("1\n2\n1,14\nHELLO\nWORLD!\n",
                          [](const std::string& out) { return !SixelPicture(out).empty(); }),
            0)
      << terminal.output();
  const std::string picture = SixelPicture(terminal.output());
  ASSERT_FALSE(picture.empty()) << "no Sixel picture was sent";
  std::ofstream(dir / "preview.six", std::ios::binary) << picture;
  testing_support::ProcessOptions decode;
  decode.searchPath = true;
  ASSERT_EQ(testing_support::RunProcess({"sixel2png", "-i", (dir / "preview.six").string(), "-o",
                                         (dir / "preview.png").string()},
                                        decode)
                .status,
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

// Display columns of one line as a terminal shows it: escape sequences (CSI, and strings ended
// by ST) take none, a carriage return none, and every other character one.
int DisplayColumns(const std::string& line) {
  int columns = 0;
  for (size_t i = 0; i < line.size(); ++i) {
    const auto c = static_cast<unsigned char>(line[i]);
    if (c == 0x1b && i + 1 < line.size() && line[i + 1] == '[') {
      i += 2;
      while (i < line.size() && (line[i] < 0x40 || line[i] > 0x7e)) ++i;
    } else if (c == 0x1b && i + 1 < line.size() && (line[i + 1] == 'P' || line[i + 1] == '_')) {
      i = std::min(line.find("\x1b\\", i), line.size());
      ++i;
    } else if (c == 0x1b) {
      ++i;  // a two-byte sequence
    } else if (c != '\r' && (c & 0xC0) != 0x80) {
      ++columns;
    }
  }
  return columns;
}

constexpr const char* kUpperHalfBlock = "\u2580";

// The columns of the last half-block picture in the output that show the colour in either half:
// their count from the first to the last. The picture is the last one drawn in place (after the
// last erase) and is made of the lines holding half blocks.
int ColumnsShowing(const std::string& output, const std::string& colour) {
  const size_t erased = output.rfind("\x1b[J");
  std::istringstream lines(output.substr(erased == std::string::npos ? 0 : erased));
  int first = -1, last = -1;
  for (std::string line; std::getline(lines, line);) {
    if (line.find(kUpperHalfBlock) == std::string::npos) continue;
    // Cells: a colour set by 38;2 (upper half) or 48;2 (lower half) lasts until the next one.
    std::string upper, lower;
    int column = 0;
    for (size_t i = 0; i < line.size();) {
      if (line.compare(i, 7, "\x1b[38;2;") == 0 || line.compare(i, 7, "\x1b[48;2;") == 0) {
        const size_t end = line.find('m', i);
        (line[i + 2] == '3' ? upper : lower) = line.substr(i + 7, end - i - 7);
        i = end + 1;
      } else if (line.compare(i, 3, kUpperHalfBlock) == 0) {
        if (upper == colour || lower == colour) {
          if (first < 0 || column < first) first = column;
          last = std::max(last, column);
        }
        ++column;
        i += 3;
      } else {
        ++i;
      }
    }
  }
  return first < 0 ? 0 : last - first + 1;
}

TEST(DisplayProgramTest, OnA80By24TerminalWithoutPicturesTheSignIsReadableAndEveryLineFits) {
  const std::filesystem::path dir = FreshScratchDirectoryForCurrentTest();
  // The device attributes answer lists no Sixel (4), and the kitty query gets no answer.
  PlayedTerminal terminal(dir, {24, 80, 0, 0}, "\x1b[?62;22c");
  ASSERT_EQ(terminal.play("1\n2\n1,14\nHELLO\nWORLD!\n",
                          [](const std::string& out) {
                            return out.find(kUpperHalfBlock) != std::string::npos;
                          }),
            0)
      << terminal.output();
  const std::string& out = terminal.output();
  EXPECT_EQ(out.find("\x1bP"), std::string::npos) << "a Sixel picture";
  EXPECT_EQ(out.find("\x1b_G", out.find("\x1b[c")), std::string::npos) << "a kitty picture";
  // The sign's box, in colour 1 (blue, 0 0 170), at least half the terminal's width.
  EXPECT_GE(ColumnsShowing(out, "0;0;170"), 40) << out;
  std::istringstream lines(out);
  for (std::string line; std::getline(lines, line);) EXPECT_LE(DisplayColumns(line), 80) << line;
}
