#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>

#include "app/bmp_export.h"
#include "graphics/display/pixels.h"
#include "graphics/display/screen_mode.h"
#include "platform/core/program_stop.h"
#include "tests/app/app_fixture.h"
#include "tests/app/bmp_file.h"

namespace {

using testing_support::AppTest;
using testing_support::BmpFile;

class BmpExportTest : public AppTest {
 protected:
  void SetUp() override { vorpex::SetScreenMode(14, 15, 0, 0); }
  void setDac(uint8_t index, uint8_t red, uint8_t green, uint8_t blue) {
    pc::OutPort(0x3C8, index);
    for (uint8_t v : {red, green, blue}) pc::OutPort(0x3C9, v);
  }
};

// A 16 x 3 box: the colour table converts 6-bit DAC values by v x 255 / 63 rounded, and the
// rows go from the bottom of the box up.
TEST_F(BmpExportTest, ColoursConvertedAndRowsBottomUp) {
  setDac(5, 63, 32, 0);
  setDac(6, 1, 0, 0);
  // Row 0: 5 at x 0; row 1: 7 at x 3; row 2: 6 at x 15; everything else 0 after the mode set.
  vorpex::SetPixel(0, 0, 5);
  vorpex::SetPixel(3, 1, 7);
  vorpex::SetPixel(15, 2, 6);
  int32_t imageBytes = 4 + 16 * 3;
  keldovar::SaveBoxAsBmp(15, 2, imageBytes);
  EXPECT_EQ(imageBytes, 48);
  const BmpFile bmp{readHostFile("KELDOVAR.BMP")};
  ASSERT_EQ(bmp.raw.size(), 1078u + 48u);
  EXPECT_EQ(bmp.u32(2), 1078u + 48u);
  EXPECT_EQ(bmp.width(), 16);
  EXPECT_EQ(bmp.height(), 3);
  EXPECT_EQ(bmp.u32(34), 48u);
  EXPECT_EQ(bmp.colour(5), (std::array<uint8_t, 4>{0, 130, 255, 0}));
  EXPECT_EQ(bmp.colour(6), (std::array<uint8_t, 4>{0, 0, 4, 0}));
  std::string rows(48, '\0');
  rows[15] = 6;  // stored first: the bottom row
  rows[16 + 3] = 7;
  rows[32 + 0] = 5;  // stored last: the top row
  EXPECT_EQ(bmp.raw.substr(1078), rows);
}

TEST_F(BmpExportTest, AnOlderFileIsReplacedAndAnUndeletableOneStops) {
  writeHostFile("KELDOVAR.BMP", std::string(5000, 'x'));
  int32_t imageBytes = 4 + 16 * 48;
  keldovar::SaveBoxAsBmp(15, 47, imageBytes);
  EXPECT_EQ(readHostFile("KELDOVAR.BMP").size(), 1846u);

  std::filesystem::remove(workDirectory() / "KELDOVAR.BMP");
  std::filesystem::create_directory(workDirectory() / "KELDOVAR.BMP");
  imageBytes = 4 + 16 * 48;
  try {
    keldovar::SaveBoxAsBmp(15, 47, imageBytes);
    ADD_FAILURE() << "no stop";
  } catch (const pc::ProgramStop& stop) {
    EXPECT_NE(stop.exitStatus(), 0);
    EXPECT_THAT(stop.what(), testing::HasSubstr("KELDOVAR.BMP"));
    EXPECT_THAT(stop.what(), testing::HasSubstr("access denied"));
  }
  EXPECT_TRUE(std::filesystem::is_directory(workDirectory() / "KELDOVAR.BMP"));
}

// Across banks, on a card with one 64 KiB window and on one with separate 4 KiB windows, the
// rows are the rule's, and the road ends where pixel-by-pixel reads (the trace on) leave it.
TEST_F(BmpExportTest, RowsAcrossBanksMatchPixelByPixelReads) {
  for (const char* adapter : {"a", "b"}) {
    pc::Environment environment;
    environment.set("VORPEX_ADAPTER", adapter);
    restart(environment);
    keldovar::BuildDosCallStub();
    vorpex::SetScreenMode(18, 15, 0, 0);
    const int width = 1024, height = 100;
    auto colour = [](int x, int y) { return static_cast<uint8_t>(x * 7 + y * 13); };
    for (int y = 0; y < height; ++y)
      for (int x = 0; x < width; ++x) vorpex::WriteBankedPixel(x, y, colour(x, y));
    std::string rows;
    for (int y = height - 1; y >= 0; --y)
      for (int x = 0; x < width; ++x) rows.push_back(static_cast<char>(colour(x, y)));

    std::array<std::string, 2> files;
    std::array<vorpex::GraphicsState, 2> after;
    for (int traced = 0; traced < 2; ++traced) {
      machine().trace().enable(traced == 1);
      vorpex::SetPixel(0, 767, 0);  // the same bank state before each save
      int32_t imageBytes = 4 + width * height;
      keldovar::SaveBoxAsBmp(width - 1, height - 1, imageBytes);
      files[traced] = readHostFile("KELDOVAR.BMP");
      after[traced] = gs();
    }
    EXPECT_TRUE(files[0].substr(1078) == rows) << adapter;
    EXPECT_TRUE(files[0] == files[1]) << adapter;
    EXPECT_EQ(after[0].readBank, after[1].readBank) << adapter;
    EXPECT_EQ(after[0].writeBank, after[1].writeBank) << adapter;
    EXPECT_EQ(after[0].outRegs, after[1].outRegs) << adapter;
  }
}

}  // namespace
