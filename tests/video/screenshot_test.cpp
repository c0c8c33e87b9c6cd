/*
 * Draws on the emulated screen, saves it as a PNG and checks the size and chosen pixels by letting
 * Pillow decode the file in a separate Python process. The tests draw through int 10h or by a
 * direct write to video memory, then save either with SaveScreenshot or by leaving a graphics mode
 * while VORPEX_SCREENSHOT is set. Expected colours are mostly given as 6-bit DAC components and
 * scaled to 8 bits before they are compared. Without Python or Pillow every test here is skipped,
 * even the one that decodes nothing.
 */
#include <gtest/gtest.h>

#include <array>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "machine/video/screenshot.h"
#include "tests/support/process_runner.h"
#include "tests/video/video_fixture.h"

namespace {

using video_test::VideoTest;
using Rgb = std::array<int, 3>;

constexpr const char* kPython = "/usr/bin/python3";

// 6-bit DAC components as the PNG shows them.
Rgb Shown(int r, int g, int b) {
  // Adding 31, half of 63 rounded down, rounds to the nearest value: 21 gives 5386 / 63 = 85, 42
  // gives 170 and 63 gives 255.
  auto to8 = [](int v) { return (v * 255 + 31) / 63; };
  return {to8(r), to8(g), to8(b)};
}

class ScreenshotTest : public VideoTest {
 protected:
  void SetUp() override {
    // The file test comes first, so no shell is started when the interpreter is absent. A skip in
    // SetUp keeps the test body from running.
    if (!std::filesystem::exists(kPython) ||
        std::system("/usr/bin/python3 -c 'import PIL' 2>/dev/null") != 0)
      GTEST_SKIP() << "Pillow (python3-pil) is not installed";
  }
  // Opens the PNG with Pillow; returns its width, height and the colours at the points.
  struct Decoded {
    int width = 0, height = 0;
    std::vector<Rgb> colours;
  };
  // The script prints the size first and then one line per point, in the order of the arguments,
  // and the parsing below relies on that order. Converting to RGB gives three numbers per pixel
  // whatever colour type the PNG has.
  Decoded decode(const std::filesystem::path& png, const std::vector<std::pair<int, int>>& at) {
    const auto script = workDirectory() / "decode.py";
    // The temporary stream closes at the end of this statement, so the script is complete on disk
    // before Python starts.
    std::ofstream(script) << "import sys\n"
                             "from PIL import Image\n"
                             "im = Image.open(sys.argv[1]).convert('RGB')\n"
                             "print(im.size[0], im.size[1])\n"
                             "for a in sys.argv[2:]:\n"
                             "    x, y = map(int, a.split(','))\n"
                             "    print(*im.getpixel((x, y)))\n";
    std::vector<std::string> command = {kPython, script.string(), png.string()};
    for (const auto& [x, y] : at) command.push_back(std::to_string(x) + "," + std::to_string(y));
    Decoded d;
    const testing_support::ProcessResult r = testing_support::RunProcess(command, {});
    EXPECT_EQ(r.status, 0) << r.out << r.err;
    std::istringstream in(r.out);
    in >> d.width >> d.height;
    // If the process failed, the reads fail too and leave c at zero, so the result still has one
    // entry per point; the status check above reports the cause.
    for (size_t i = 0; i < at.size(); ++i) {
      Rgb c{};
      in >> c[0] >> c[1] >> c[2];
      d.colours.push_back(c);
    }
    return d;
  }
  // DH holds red, CH green and CL blue: (0, 42, 21) becomes DX = 0 and CX = 2A15h.
  void setDac(uint8_t index, uint8_t r, uint8_t g, uint8_t b) {
    int10(0x1010, index, static_cast<uint16_t>(g << 8 | b), static_cast<uint16_t>(r << 8));
  }
  // Both corners are included, so equal corners draw a single pixel. Each pixel is its own 0Ch
  // call with the page in BH.
  void fill(uint8_t page, int x0, int y0, int x1, int y1, uint8_t colour) {
    for (int y = y0; y <= y1; ++y)
      for (int x = x0; x <= x1; ++x)
        int10(static_cast<uint16_t>(0x0C00 | colour), static_cast<uint16_t>(page << 8),
              static_cast<uint16_t>(x), static_cast<uint16_t>(y));
  }
};

TEST_F(ScreenshotTest, ThePngShowsTheVisiblePageThroughTheDac) {
  int10(0x0013);
  setDac(1, 63, 0, 0);
  setDac(2, 0, 42, 21);
  fill(0, 10, 5, 19, 9, 1);
  fill(0, 300, 150, 300, 150, 2);
  fill(1, 0, 0, 3, 3, 2);  // page 1, not shown yet
  const auto png = workDirectory() / "shot.png";
  pc::SaveScreenshot(machine(), png);
  // (19, 9) is the last pixel inside the red box; (20, 5) and (10, 10) lie just outside it, so a
  // box one pixel too large would show.
  const auto d = decode(png, {{10, 5}, {19, 9}, {20, 5}, {10, 10}, {300, 150}, {0, 0}});
  EXPECT_EQ(d.width, 320);
  EXPECT_EQ(d.height, 200);
  const std::vector<Rgb> expected = {Shown(63, 0, 0), Shown(63, 0, 0),  Shown(0, 0, 0),
                                     Shown(0, 0, 0),  Shown(0, 42, 21), Shown(0, 0, 0)};
  EXPECT_EQ(d.colours, expected);

  int10(0x0501);                               // show page 1
  pc::SaveScreenshot(machine(), "page1.png");  // relative to the machine's directory
  // (10, 5) is red on page 0 only, so black here proves that the pages are not mixed.
  const auto d1 = decode(workDirectory() / "page1.png", {{0, 0}, {10, 5}});
  EXPECT_EQ(d1.colours, (std::vector<Rgb>{Shown(0, 42, 21), Shown(0, 0, 0)}));
}

TEST_F(ScreenshotTest, SixteenColourAndTextModesGoThroughThePaletteRegisters) {
  int10(0x0012);
  fill(0, 0, 0, 0, 0, 6);     // register 6 = 14h: brown
  int10(0x1000, 0x3F00 | 3);  // register 3 = 3Fh: white
  fill(0, 639, 479, 639, 479, 3);
  const auto png = workDirectory() / "planar.png";
  pc::SaveScreenshot(machine(), png);
  const auto d = decode(png, {{0, 0}, {639, 479}, {1, 0}});
  EXPECT_EQ(d.width, 640);
  EXPECT_EQ(d.height, 480);
  EXPECT_EQ(d.colours, (std::vector<Rgb>{Shown(42, 21, 0), Shown(63, 63, 63), Shown(0, 0, 0)}));

  // Text: 'A' in yellow (14 = 3Eh) on blue (1); the cell drawn with the 8x16 ROM glyph.
  int10(0x0003);
  // Attribute 1Eh is background 1 and foreground 14. The mode set left the cursor at the top left,
  // so the glyph fills pixels (0, 0) to (7, 15).
  int10(0x0900 | 'A', 0x1E, 1);
  const auto font = int10(0x1130, 0x0600);
  int inkX = -1, inkY = -1, paperX = -1, paperY = -1;
  // Keeps the last set and the last clear bit of the glyph, so the test needs no knowledge of its
  // shape. Bit 7 is the leftmost pixel, hence 7 - b.
  for (int r = 0; r < 16; ++r) {
    const uint8_t row = memory().read8(font.ES, static_cast<uint16_t>(font.BP + 'A' * 16 + r));
    for (int b = 0; b < 8; ++b) {
      if ((row >> (7 - b)) & 1) {
        inkX = b, inkY = r;
      } else {
        paperX = b, paperY = r;
      }
    }
  }
  ASSERT_GE(inkX, 0);
  const auto text = workDirectory() / "text.png";
  pc::SaveScreenshot(machine(), text);
  // (8, 0) is the first pixel of the next cell, which the mode set left blank on black.
  const auto t = decode(text, {{inkX, inkY}, {paperX, paperY}, {8, 0}});
  EXPECT_EQ(t.width, 640);
  EXPECT_EQ(t.height, 400);
  EXPECT_EQ(t.colours, (std::vector<Rgb>{Shown(63, 63, 21), Shown(0, 0, 42), Shown(0, 0, 0)}));
}

TEST_F(ScreenshotTest, DirectColourModesShowTheirOwnColours) {
  ASSERT_EQ(int10(0x4F02, 0x111).AX, 0x004F);         // 5:6:5
  const uint16_t pixel = (31 << 11) | (32 << 5) | 0;  // full red, green 32 of 63, no blue
  // Moves window A to the start of video memory, so that A000:0000 is the pixel at (0, 0).
  ASSERT_EQ(int10(0x4F05, 0, 0, 0).AX, 0x004F);
  memory().write16(0xA000, 0, pixel);
  const auto png = workDirectory() / "direct.png";
  pc::SaveScreenshot(machine(), png);
  const auto d = decode(png, {{0, 0}, {1, 0}});
  // Green 32 of 63 becomes 8191 / 63 = 130.
  EXPECT_EQ(d.colours, (std::vector<Rgb>{Rgb{255, (32 * 255 + 31) / 63, 0}, Rgb{0, 0, 0}}));
}

TEST_F(ScreenshotTest, TheEnvironmentVariableSavesTheLastGraphicsScreen) {
  pc::Environment e;
  e.set("VORPEX_SCREENSHOT", "last.png");
  // The variable is given to a restarted machine, before any mode is set.
  restart(e);
  int10(0x0003);  // leaving a text mode saves nothing
  EXPECT_FALSE(std::filesystem::exists(workDirectory() / "last.png"));
  ASSERT_EQ(int10(0x4F02, 0x101).AX, 0x004F);
  fill(0, 5, 5, 5, 5, 4);  // default palette: 4 is red (42, 0, 0)
  // The old screen must be saved before this mode set replaces it: the file still has the 640 x
  // 480 size and the red pixel.
  int10(0x0003);
  const auto d = decode(workDirectory() / "last.png", {{5, 5}, {6, 5}});
  EXPECT_EQ(d.width, 640);
  EXPECT_EQ(d.height, 480);
  EXPECT_EQ(d.colours, (std::vector<Rgb>{Shown(42, 0, 0), Shown(0, 0, 0)}));
}

TEST_F(ScreenshotTest, AFileThatCannotBeWrittenIsReported) {
  EXPECT_THROW(pc::SaveScreenshot(machine(), workDirectory() / "no-such-dir" / "x.png"),
               std::runtime_error);
  pc::Environment e;
  e.set("VORPEX_SCREENSHOT", (workDirectory() / "no-such-dir" / "x.png").string());
  // On this path the failure must not escape from int 10h as an exception; it appears on the
  // terminal's error stream instead.
  restart(e);
  int10(0x0013);
  int10(0x0003);
  EXPECT_NE(terminal().err().find("VORPEX_SCREENSHOT: cannot create"), std::string::npos)
      << terminal().err();
}

}  // namespace
