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

}  // namespace
