// A drawn screen dumped to each printer and read back by the preview as PNG: the black dots
// are exactly the non-zero pixels of the dumped rectangle.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <tuple>

#include "graphics/display/pixels.h"
#include "graphics/display/screen_mode.h"
#include "graphics/display/text_cursor.h"
#include "graphics/draw/circles.h"
#include "graphics/draw/lines.h"
#include "graphics/printer/printer.h"
#include "graphics/text/text_output.h"
#include "machine/printer/printer_bios.h"
#include "tests/printer/dump_fixture.h"
#include "tests/printer/preview_support.h"
#include "tools/printpreview/png_page.h"
#include "tools/printpreview/printer_stream.h"

namespace {

using printer_tests::PixelWay;
using printpreview::LineSpacingRules;

// Draws lines, circles and text, dumps a rectangle of the screen to one kind of printer, and has
// the preview turn the printed bytes into a PNG. Each dot of the PNG is then compared with
// ReadPixel, so the screen must stay unchanged from the dump to the last comparison. The printer
// is reset in between to end the job before its file is read. The test runs for both ways of pixel
// access with each printer.
enum class Printer { kLaser, k24Pin, kEpson8Pin, kIbm8Pin };

// The resolution the PNG must report, and the line spacing rules the reader needs to place the
// bands of the stream.
struct Geometry {
  int dpiX;
  int dpiY;
  LineSpacingRules rules;
};

class RoundTrip : public testing_support::MachineTest,
                  public ::testing::WithParamInterface<std::tuple<PixelWay, Printer>> {};

// The dumped rectangle, absolute: 301 x 201 pixels, so rows end in a partial byte and the
// last band is partial for every head.
constexpr int kLeft = 5, kTop = 5, kRight = 305, kBottom = 205;

TEST_P(RoundTrip, PreviewShowsExactlyTheNonZeroPixels) {
  const auto [way, printer] = GetParam();
  // Set before the mode, so that the mode is set up under it; the assertion below confirms which
  // access is in use.
  gs().forceBios = way == PixelWay::kBios ? 1 : 0;
  vorpex::SetScreenMode(14, 7, 0, 0);
  ASSERT_EQ(gs().directAccess, way == PixelWay::kDirect ? 1 : 0);

  vorpex::DrawLine(10, 10, 300, 200, 12, "", -1);
  vorpex::DrawLine(0, 100, 400, 101, 5, "", -1);  // runs out of the rectangle on both sides
  vorpex::DrawLine(20, 150, 120, 190, 9, "B", -1);
  vorpex::DrawCircle(160, 100, 60, 14, 0, 0, 1);
  vorpex::DrawCircle(300, 20, 30, 2, 0, 0, 1);  // crosses the right edge
  vorpex::SetTextCursor(11, 5);                 // inside the box, away from the other figures
  vorpex::PrintText("PRINT ME");
  // The loops stay inside the box edges at x 20 and 120 and y 150 and 190, so the border cannot
  // pass for text.
  int textPixels = 0;
  for (int y = 151; y < 190; ++y)
    for (int x = 21; x < 120; ++x)
      textPixels += vorpex::ReadPixel(static_cast<float>(x), static_cast<float>(y)) != 0;
  ASSERT_GT(textPixels, 50) << "the text is drawn";

  Geometry geometry{};
  switch (printer) {
    case Printer::kLaser:
      vorpex::DumpToLaser(kLeft, kTop, kRight, kBottom, 300, 1);
      geometry = {300, 300, LineSpacingRules::kEpson};
      break;
    case Printer::k24Pin:
      vorpex::DumpTo24Pin(kLeft, kTop, kRight, kBottom, 1);
      geometry = {180, 180, LineSpacingRules::kEpson};
      break;
    case Printer::kEpson8Pin:
      vorpex::DumpTo8Pin(kLeft, kTop, kRight, kBottom, 1, "");
      geometry = {120, 72, LineSpacingRules::kEpson};
      break;
    // Same resolution as the Epson case; the "I" and the reader's rules have to change together.
    case Printer::kIbm8Pin:
      vorpex::DumpTo8Pin(kLeft, kTop, kRight, kBottom, 1, "I");
      geometry = {120, 72, LineSpacingRules::kIbm};
      break;
  }
  machine().printer().reset();
  std::ifstream in(workDirectory() / pc::kDefaultPrinterFile, std::ios::binary);
  const std::vector<uint8_t> stream(std::istreambuf_iterator<char>(in), {});

  const auto pages = printer_tests::ReadPages(stream, geometry.rules);
  ASSERT_EQ(pages.size(), 1u);
  printpreview::WritePagePng(pages[0], workDirectory() / "page.png");
  const auto png = printer_tests::ReadPng(workDirectory() / "page.png");
  EXPECT_EQ(png.dpiX, geometry.dpiX);
  EXPECT_EQ(png.dpiY, geometry.dpiY);
  // The page may be larger than the rectangle: 201 rows take nine bands of 24 dots, which is 216
  // rows.
  ASSERT_GE(png.width, static_cast<uint32_t>(kRight - kLeft + 1));
  ASSERT_GE(png.height, static_cast<uint32_t>(kBottom - kTop + 1));

  int differing = 0, screenDots = 0;
  std::string first;
  for (uint32_t y = 0; y < png.height; ++y)
    for (uint32_t x = 0; x < png.width; ++x) {
      const int sx = kLeft + static_cast<int>(x), sy = kTop + static_cast<int>(y);
      // Dots past the rectangle must be white even where the screen is lit: the line that runs on
      // to x = 400 has pixels at 306, page column 301.
      const bool inside = sx <= kRight && sy <= kBottom;
      const bool expected =
          inside && vorpex::ReadPixel(static_cast<float>(sx), static_cast<float>(sy)) != 0;
      screenDots += expected;
      // The count goes up only on a mismatch, and the first one is kept in page coordinates; add
      // kLeft and kTop to find it on the screen.
      if (png.black(x, y) != expected && differing++ == 0)
        first = "(" + std::to_string(x) + ", " + std::to_string(y) + ") is " +
                (png.black(x, y) ? "black" : "white");
    }
  EXPECT_EQ(differing, 0) << "first: " << first;
  // Without this a blank screen and a blank page would agree and pass.
  EXPECT_GT(screenDots, 1000);  // the picture really is there
}

std::string Name(const ::testing::TestParamInfo<std::tuple<PixelWay, Printer>>& info) {
  // Indexed by the value of Printer, so the names must keep the order of the enumerators. They are
  // spelled out because a test name may hold only letters, digits and underscores; kBios with
  // k24Pin gives "BiosTwentyFourPin".
  const char* printers[] = {"Laser", "TwentyFourPin", "EpsonEightPin", "IbmEightPin"};
  return std::string(std::get<0>(info.param) == PixelWay::kDirect ? "Direct" : "Bios") +
         printers[static_cast<int>(std::get<1>(info.param))];
}

// Two ways times four printers make eight tests; a new printer needs an entry here, in the name
// table and in the switch.
INSTANTIATE_TEST_SUITE_P(AllPrinters, RoundTrip,
                         ::testing::Combine(::testing::Values(PixelWay::kDirect, PixelWay::kBios),
                                            ::testing::Values(Printer::kLaser, Printer::k24Pin,
                                                              Printer::kEpson8Pin,
                                                              Printer::kIbm8Pin)),
                         Name);

}  // namespace
