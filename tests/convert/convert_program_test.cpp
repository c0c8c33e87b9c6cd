// vorpex-convert run as a process on the files keldovar writes and on pictures that a program
// then loads with LoadImageArray and puts with PutImage.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "app/image_array_file.h"
#include "graphics/display/screen_mode.h"
#include "graphics/draw/images.h"
#include "machine/video/screenshot.h"
#include "machine/video/video_adapter.h"
#include "tests/app/app_fixture.h"
#include "tests/app/bmp_file.h"
#include "tests/support/process_runner.h"
#include "tools/convert/picture_files.h"

namespace {

using testing_support::ProcessOptions;
using testing_support::ProcessResult;
using testing_support::RunProcess;

// The tests chain real programs through files in the test's work directory: keldovar saves a sign
// there, vorpex-convert turns it into another format, and the result is decoded or compared in the
// test process. A conversion therefore needs its input file written first, by a keldovar run or by
// the test itself. Pictures are compared as decoded colours, image arrays as bytes. One test goes
// further and loads the converted array into the emulated machine to look at the screen.
class ConvertProgramTest : public testing_support::AppTest {
 protected:
  // The child runs in the directory that readHostFile, writeHostFile and hostFileExists use, so
  // bare file names mean the same file on both sides.
  ProcessResult run(const std::vector<std::string>& argv, const std::string& input = {}) {
    ProcessOptions options;
    options.directory = workDirectory();
    options.input = input;
    return RunProcess(argv, options);
  }
  // Arguments keep the caller's order and stdin stays empty, so a conversion that reads from - has
  // to call run itself.
  ProcessResult convert(const std::vector<std::string>& args) {
    std::vector<std::string> argv = {CONVERT_PATH};
    argv.insert(argv.end(), args.begin(), args.end());
    return run(argv);
  }
  std::vector<convert::Rgb> pngPixels(const std::string& name) {
    const std::string file = readHostFile(name);
    return convert::DecodePng(std::vector<uint8_t>(file.begin(), file.end())).pixels;
  }
};

TEST_F(ConvertProgramTest, TheSignsImageArrayBecomesThePictureOfItsBmp) {
  // The key is left off because one run saves one file: Enter as the last byte gives KELDOVAR.BMP,
  // g gives KELDOVAR.GET.
  const std::string answers = "1\n2\n1,14\nHELLO\nWORLD!\n";
  ASSERT_EQ(run({KELDOVAR_PATH}, answers + "\n").status, 0);
  ASSERT_EQ(run({KELDOVAR_PATH}, answers + "g").status, 0);
  const testing_support::BmpFile bmp{readHostFile("KELDOVAR.BMP")};
  std::vector<convert::Rgb> want;
  for (uint8_t index : bmp.pixelsTopDown()) {
    const auto c = bmp.colour(index);  // blue, green, red
    // Turned round to red, green, blue, the order in which DecodePng's pixels are compared.
    want.push_back({c[2], c[1], c[0]});
  }
  // Without this size check, two empty pictures would count as equal below.
  ASSERT_EQ(want.size(), 64u * 64u);

  // The first pass leaves the converter to its default palette, the second takes the colours from
  // the sign's own BMP; both must give the same picture.
  for (const std::vector<std::string>& palette :
       {std::vector<std::string>{}, std::vector<std::string>{"--palette", "KELDOVAR.BMP"}}) {
    std::vector<std::string> args = palette;
    args.insert(args.end(), {"KELDOVAR.GET", "sign.png"});
    const ProcessResult result = convert(args);
    ASSERT_EQ(result.status, 0) << result.err;
    // Compared as a bool so that a failure doesn't print 4096 pixels; the number shown is 0 for
    // the default palette and 2 for the pass with --palette.
    EXPECT_TRUE(pngPixels("sign.png") == want) << palette.size();
  }
  // The BMP back to an image array is the file keldovar wrote, block for block.
  ASSERT_EQ(convert({"KELDOVAR.BMP", "BACK.GET"}).status, 0);
  // The first three bytes are the FDh mark and the segment the block was saved from, which may
  // differ between the two writers. Everything from the offset word on must match.
  EXPECT_EQ(readHostFile("BACK.GET").substr(3), readHostFile("KELDOVAR.GET").substr(3));
}

// OUTPUT's extension (in any case) chooses what is written; - is stdout and stdin; a name that
// fits no conversion of INPUT is bad usage and writes nothing.
TEST_F(ConvertProgramTest, TheOutputsNameChoosesWhatIsWritten) {
  ASSERT_EQ(run({KELDOVAR_PATH}, "1\n2\n1,14\nHELLO\nWORLD!\ng").status, 0);
  ASSERT_EQ(convert({"KELDOVAR.GET", "sign.png"}).status, 0);
  for (const char* name : {"out.bmp", "OUT.BMP"}) {
    const ProcessResult result = convert({"KELDOVAR.GET", name});
    ASSERT_EQ(result.status, 0) << result.err;
    const std::string file = readHostFile(name);
    const convert::BmpPicture bmp =
        convert::DecodeBmp(std::vector<uint8_t>(file.begin(), file.end()));
    // A BMP holds palette indexes and the PNG is read as colours, so each index is looked up
    // before the two are compared.
    std::vector<convert::Rgb> shown;
    for (uint8_t index : bmp.image.pixels) shown.push_back(bmp.palette[index]);
    EXPECT_TRUE(shown == pngPixels("sign.png")) << name;
  }
  // The BMP written converts back to the image array keldovar saved.
  ASSERT_EQ(convert({"out.bmp", "BACK.get"}).status, 0);
  EXPECT_EQ(readHostFile("BACK.get").substr(3), readHostFile("KELDOVAR.GET").substr(3));

  // Whole files are compared here, not pixels: stdout may carry nothing besides the PNG, and the
  // same input must encode to the same bytes each time.
  const ProcessResult toStdout = convert({"KELDOVAR.GET", "-"});
  ASSERT_EQ(toStdout.status, 0) << toStdout.err;
  EXPECT_EQ(toStdout.out, readHostFile("sign.png"));
  // The name - says nothing about the format, so whether this picture is a BMP or a PNG has to be
  // found from its bytes.
  const ProcessResult fromStdin =
      run({CONVERT_PATH, "-", "FROM-STDIN.GET"}, readHostFile("out.bmp"));
  ASSERT_EQ(fromStdin.status, 0) << fromStdin.err;
  EXPECT_EQ(readHostFile("FROM-STDIN.GET").substr(3), readHostFile("KELDOVAR.GET").substr(3));

  const std::pair<std::vector<std::string>, const char*> refused[] = {
      {{"KELDOVAR.GET", "copy.get"}, "copy.get: an image array converts to a picture"},
      {{"sign.png", "copy.bmp"}, "copy.bmp: a picture converts to an image array (.get)"},
      {{"KELDOVAR.GET", "copy.jpg"}, "copy.jpg: the output's name ends in neither"},
      {{"KELDOVAR.GET", "copy"}, "copy: the output's name ends in neither"},
  };
  // Status 2 is bad usage, as against 1 for a file that can't be read. args[1] is OUTPUT only
  // because these cases carry no options, and its name must be one that no earlier conversion in
  // this test wrote.
  for (const auto& [args, message] : refused) {
    const ProcessResult result = convert(args);
    EXPECT_EQ(result.status, 2) << message;
    EXPECT_THAT(result.err, testing::StartsWith(std::string("vorpex-convert: ") + message));
    EXPECT_THAT(result.err, testing::EndsWith("; try 'vorpex-convert --help'\n"));
    EXPECT_FALSE(hostFileExists(args[1]));
  }
}

// A PNG of default-palette colours and one colour near a red of the palette, converted and put
// at (10, 20): the screen shows the picture, the near colour as that red.
TEST_F(ConvertProgramTest, APngConvertedAndPutShowsThatPicture) {
  // Options and mode go together: an array made with --16 is put in 16-colour mode 15, one made
  // without it in mode 14. In the last case the palette file holds 256 colours, but the match must
  // come from the first 16: by squared differences 250,120,10 is 6875 away from 255,85,85 and 7725
  // from 170,85,0, so the light red wins.
  const struct {
    std::vector<std::string> options;  // the converter's
    float mode;
    std::vector<convert::Rgb> colours;  // the picture's row and what the screen shows
    std::vector<convert::Rgb> shown;
  } cases[] = {
      {{},
       14,
       {{0, 0, 0}, {255, 255, 85}, {0, 170, 170}, {250, 1, 1}, {97, 97, 97}},
       {{0, 0, 0}, {255, 255, 85}, {0, 170, 170}, {255, 0, 0}, {97, 97, 97}}},
      {{"--16"},
       15,
       {{0, 0, 0}, {255, 255, 85}, {0, 170, 170}, {240, 80, 90}, {170, 85, 0}},
       {{0, 0, 0}, {255, 255, 85}, {0, 170, 170}, {255, 85, 85}, {170, 85, 0}}},
      {{"--16", "--palette", "KELDOVAR.BMP"},
       15,
       {{0, 0, 0}, {255, 255, 85}, {0, 170, 170}, {250, 120, 10}, {170, 85, 0}},
       {{0, 0, 0}, {255, 255, 85}, {0, 170, 170}, {255, 85, 85}, {170, 85, 0}}},
  };
  // A palette to give: the default one of the 256-colour modes, whose first 16 colours are those
  // of the 16-colour modes.
  ASSERT_EQ(run({KELDOVAR_PATH}, "1\n1\n1,14\nA\n\n").status, 0);
  for (const auto& c : cases) {
    // The width must equal the number of colours in each case, since a row is written as one pixel
    // per colour and c.shown is indexed by x. The picture has 5 x 3 x 3 = 45 bytes.
    constexpr uint32_t kWidth = 5, kHeight = 3;
    pc::Picture picture{kWidth, kHeight, {}};
    for (uint32_t y = 0; y < kHeight; ++y)
      for (const convert::Rgb& rgb : c.colours)
        picture.rgb.insert(picture.rgb.end(), rgb.begin(), rgb.end());
    pc::WritePng(picture, workDirectory() / "picture.png");
    std::vector<std::string> args = c.options;
    args.insert(args.end(), {"picture.png", "PICTURE.GET"});
    const ProcessResult result = convert(args);
    ASSERT_EQ(result.status, 0) << result.err;

    vorpex::SetScreenMode(c.mode, 15, 0, 0);
    // The loader takes the segment as a signed 16-bit value: the cast keeps the bits, so A000h is
    // passed as -24576. The mode is set before this because PutImage draws in the current mode.
    const uint16_t segment = farBlock(0x1000);
    keldovar::LoadImageArray("PICTURE.GET", static_cast<int16_t>(segment), 0, 0x1000);
    vorpex::PutImage(10, 20, segment, 0, "PSET");
    const pc::Picture screen = machine().video().visiblePicture();
    for (uint32_t y = 0; y < kHeight; ++y)
      for (uint32_t x = 0; x < kWidth; ++x) {
        // Three bytes per pixel, row after row, shifted by the put position: on a 640-pixel row, x
        // = 2 and y = 1 give ((21 * 640) + 12) * 3 = 40356.
        const uint8_t* at = &screen.rgb[((20 + y) * screen.width + 10 + x) * 3];
        EXPECT_TRUE((convert::Rgb{at[0], at[1], at[2]}) == c.shown[x])
            << c.options.size() << " options, mode " << c.mode << " at " << x << "," << y << ": "
            << int(at[0]) << " " << int(at[1]) << " " << int(at[2]);
      }
    // The test owns the block and gives it back in each round; the ASSERT above returns before the
    // block is taken.
    machine().farHeap().release(segment);
  }
}

TEST_F(ConvertProgramTest, FilesItCannotReadAreRefusedWithStatus1) {
  // The explicit length 11 is needed because the literal contains zero bytes. Seven bytes are
  // header, whose last word 0010h promises 16 bytes of image, and four bytes follow.
  writeHostFile("SHORT.GET", std::string("\xFD\x00\x20\x00\x00\x10\x00\x10\x00\x01\x00", 11));
  writeHostFile("NOTES.TXT", "hello");
  // In the last case both files are bad, and the palette is the one that must be reported.
  const std::pair<std::vector<std::string>, const char*> cases[] = {
      {{"SHORT.GET", "out.png"},
       "SHORT.GET: short file: the header records 16 bytes of image, the file holds 4"},
      {{"NOTES.TXT", "out.png"}, "NOTES.TXT: neither an image array"},
      {{"MISSING.GET", "out.png"}, "MISSING.GET: not a readable file"},
      {{"--palette", "NOTES.TXT", "SHORT.GET", "out.png"}, "NOTES.TXT: not a BMP file"},
  };
  for (const auto& [args, message] : cases) {
    const ProcessResult result = convert(args);
    EXPECT_EQ(result.status, 1) << message;
    EXPECT_THAT(result.err, testing::HasSubstr(message));
    EXPECT_FALSE(hostFileExists("out.png"));
  }
  // Without an OUTPUT the command line itself is wrong, hence status 2 and not 1.
  EXPECT_EQ(convert({"only-one"}).status, 2);
}

}  // namespace
