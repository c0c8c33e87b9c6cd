// The keldovar program run as a process with scripted answers, checked by the files it leaves.
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "tests/app/bmp_file.h"
#include "tests/support/machine_fixture.h"
#include "tests/support/process_runner.h"

namespace {

using testing_support::BmpFile;
using testing_support::ExpectedSign;
using testing_support::Glyph;
using testing_support::MachineTest;
using testing_support::ProcessOptions;
using testing_support::ProcessResult;
using testing_support::RunProcess;

// Answers for a sign on a mode choice (1: 640 x 480) in two colours (1 and 14 unless given),
// then the key.
std::string Answers(const std::vector<std::string>& lines, const std::string& key,
                    int modeChoice = 1, const std::string& colours = "1,14") {
  // The order must match the questions: mode, line count, colours, the lines, the key. HELLO and
  // WORLD! with a newline key give "1\n2\n1,14\nHELLO\nWORLD!\n\n". The key is added as it stands,
  // with no newline after it.
  std::string s =
      std::to_string(modeChoice) + "\n" + std::to_string(lines.size()) + "\n" + colours + "\n";
  for (const std::string& l : lines) s += l + "\n";
  return s + key;
}

// Runs the program in the fixture's work directory, where it leaves its output files, and offers
// helpers to read and compare them.
class SignEndToEndTest : public MachineTest {
 protected:
  ProcessResult run(const std::string& input, bool asNobody = false) {
    ProcessOptions options;
    options.directory = workDirectory();
    options.input = input;
    options.asNobody = asNobody;
    return RunProcess({KELDOVAR_PATH}, options);
  }
  // A missing file gives an empty string, so a later size check fails rather than the read itself.
  std::string fileText(const std::string& name) {
    std::ifstream in(workDirectory() / name, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
  }
  bool exists(const std::string& name) { return std::filesystem::exists(workDirectory() / name); }
  // The 8 x 16 glyphs that the 640 x 480 mode's text uses.
  std::vector<Glyph> modeFont() {
    std::vector<Glyph> font = testing_support::ModeFont(14);
    // The expected signs are drawn with this font, so a wrong glyph height is reported here and
    // not merely as differing pixels.
    EXPECT_EQ(font[0].size(), 16u);
    return font;
  }
  static testing::AssertionResult SamePixels(const std::vector<uint8_t>& got,
                                             const std::vector<uint8_t>& want, int width) {
    if (got.size() != want.size())
      return testing::AssertionFailure() << got.size() << " pixels, wanted " << want.size();
    size_t differing = 0, first = 0;
    // Counting down leaves the lowest differing index in first. With a width of 64, index 130 is
    // reported as (2, 2).
    for (size_t i = got.size(); i-- > 0;)
      if (got[i] != want[i]) ++differing, first = i;
    if (differing == 0) return testing::AssertionSuccess();
    return testing::AssertionFailure()
           << differing << " pixels differ; first at (" << first % width << ", " << first / width
           << "): " << int(got[first]) << ", wanted " << int(want[first]);
  }
};

TEST_F(SignEndToEndTest, HelloWorldBmpFieldByField) {
  // The box is 8 pixels wide per character of the longest line plus 16, and 16 high per line plus
  // 32. WORLD! gives 6 x 8 + 16 = 64, and two lines give 2 x 16 + 32 = 64.
  const ProcessResult result = run(Answers({"HELLO", "WORLD!"}, "\n"));
  ASSERT_EQ(result.status, 0) << result.err;
  EXPECT_FALSE(exists("KELDOVAR.GET"));
  const BmpFile bmp{fileText("KELDOVAR.BMP")};
  // 1078 is the 14-byte file header, the 40-byte information header and 256 colours of 4 bytes.
  // The 4096 pixels take one byte each, and rows of 64 need no padding to a multiple of 4.
  ASSERT_EQ(bmp.raw.size(), 1078u + 4096u);
  EXPECT_EQ(bmp.raw.substr(0, 2), "BM");
  struct Field {
    size_t at;
    int bytes;
    uint32_t value;
  };
  // In order: file size, two reserved words, offset of the pixels, header size, width, height,
  // planes, bits per pixel, compression, image size, two resolutions and two colour counts. The
  // positive height means that rows are stored bottom up.
  for (const Field& f : {Field{2, 4, 1078 + 4096}, Field{6, 2, 0}, Field{8, 2, 0},
                         Field{10, 4, 1078}, Field{14, 4, 40}, Field{18, 4, 64}, Field{22, 4, 64},
                         Field{26, 2, 1}, Field{28, 2, 8}, Field{30, 4, 0}, Field{34, 4, 4096},
                         Field{38, 4, 0}, Field{42, 4, 0}, Field{46, 4, 0}, Field{50, 4, 0}})
    EXPECT_EQ(f.bytes == 4 ? bmp.u32(f.at) : bmp.u16(f.at), f.value) << "field at " << f.at;
  // The colour table: the default palette, each 6-bit v written as v x 255 / 63 rounded.
  const auto palette = testing_support::DefaultVgaPalette();
  for (int i = 0; i < 256; ++i) {
    // Adding 31, half of 63, before the division rounds to nearest: 11 gives 2836 / 63 = 45, where
    // plain division of 2805 would give 44.
    auto eight = [](uint8_t v) { return static_cast<uint8_t>((v * 255 + 31) / 63); };
    // A BMP colour entry is blue, green, red and a zero, the reverse of the palette's red, green,
    // blue.
    const std::array<uint8_t, 4> want = {eight(palette[i][2]), eight(palette[i][1]),
                                         eight(palette[i][0]), 0};
    EXPECT_EQ(bmp.colour(i), want) << "colour " << i;
  }
  // Colour 1 is the background and 14 the text, in the order in which they were answered.
  const std::vector<uint8_t> want = ExpectedSign({"HELLO", "WORLD!"}, 64, 64, 1, 14, modeFont());
  EXPECT_TRUE(SamePixels(bmp.pixelsTopDown(), want, 64));
}

// Real decoders read the same pixels: Pillow as palette indexes, ImageMagick as colours.
TEST_F(SignEndToEndTest, BmpOpensInPillowAndImageMagick) {
  ASSERT_EQ(run(Answers({"HELLO", "WORLD!"}, "\n")).status, 0);
  const BmpFile bmp{fileText("KELDOVAR.BMP")};
  const std::vector<uint8_t> pixels = bmp.pixelsTopDown();

  ProcessOptions options;
  options.directory = workDirectory();
  // The script prints the mode, width and height, then the pixel bytes in hex so that they pass
  // through stdout as text. Mode P means palette indexes, so this compares stored pixel values
  // without going through colours.
  const ProcessResult pillow =
      RunProcess({"/usr/bin/python3", "-c",
                  "import sys\nfrom PIL import Image\nim = Image.open('KELDOVAR.BMP')\n"
                  "sys.stdout.write('%s %d %d\\n' % (im.mode, im.width, im.height))\n"
                  "sys.stdout.write(im.tobytes().hex())\n"},
                 options);
  ASSERT_EQ(pillow.status, 0) << pillow.err;
  std::string hex;
  for (uint8_t p : pixels) {
    static const char* digits = "0123456789abcdef";
    hex += digits[p >> 4];
    hex += digits[p & 15];
  }
  EXPECT_EQ(pillow.out, "P 64 64\n" + hex);

  // The rgb:- target writes bare red, green, blue triples to stdout with no header, so the colour
  // table is tested as well as the pixels.
  const ProcessResult magick = RunProcess({"/usr/bin/convert", "KELDOVAR.BMP", "rgb:-"}, options);
  ASSERT_EQ(magick.status, 0) << magick.err;
  std::string rgb;
  for (uint8_t p : pixels) {
    const auto c = bmp.colour(p);
    // Indexes 2, 1, 0 turn the table's blue, green, red order into the decoder's.
    rgb += {static_cast<char>(c[2]), static_cast<char>(c[1]), static_cast<char>(c[0])};
  }
  EXPECT_TRUE(magick.out == rgb) << magick.out.size() << " bytes of RGB";
}

TEST_F(SignEndToEndTest, KeyGSavesTheFinishedBoxAsAnImageArray) {
  ASSERT_EQ(run(Answers({"HELLO", "WORLD!"}, "\n")).status, 0);
  const std::vector<uint8_t> bmpPixels = BmpFile{fileText("KELDOVAR.BMP")}.pixelsTopDown();
  // Removed so that the check below can tell that the second run, with key g, wrote no BMP of its
  // own.
  std::filesystem::remove(workDirectory() / "KELDOVAR.BMP");
  const ProcessResult result = run(Answers({"HELLO", "WORLD!"}, "g"));
  ASSERT_EQ(result.status, 0) << result.err;
  EXPECT_FALSE(exists("KELDOVAR.BMP"));
  const std::string get = fileText("KELDOVAR.GET");
  // After the 7-byte file header, the array has 4 bytes for its width and height and then 4096
  // pixels.
  ASSERT_EQ(get.size(), 7u + 4100u);
  EXPECT_EQ(get[0], '\xFD');
  // The low byte comes first. The segment depends on where the array was allocated, so it is
  // checked against the heap's range and not against one value.
  const uint16_t segment =
      static_cast<uint16_t>(static_cast<uint8_t>(get[1]) | static_cast<uint8_t>(get[2]) << 8);
  EXPECT_GE(segment, pc::kFarHeapFirstSegment);  // the image array's storage
  EXPECT_LT(segment, pc::kFarHeapEndSegment);
  EXPECT_EQ(get.substr(3, 4), std::string("\0\0\x04\x10", 4));      // 00, size 00 1004h
  // The width is stored in bits, 64 x 8 = 512 = 0200h, and the height in rows, both with the low
  // byte first.
  EXPECT_EQ(get.substr(7, 4), std::string("\x00\x02\x40\x00", 4));  // 64 x 8 bits, 64 rows
  // Pixels start at 7 + 4 = 11 and run from the top row down, so they compare directly with the
  // BMP once its rows are flipped.
  EXPECT_TRUE(SamePixels(std::vector<uint8_t>(get.begin() + 11, get.end()), bmpPixels, 64));
}

TEST_F(SignEndToEndTest, AnOlderLongerBmpIsReplacedExactly) {
  ASSERT_EQ(run(Answers({"HELLO", "WORLD!"}, "\n")).status, 0);
  const std::string fresh = fileText("KELDOVAR.BMP");
  // 20000 bytes exceed the 5174 of a new file, so an overwrite without truncation would leave a
  // tail of x.
  std::ofstream(workDirectory() / "KELDOVAR.BMP", std::ios::binary) << std::string(20000, 'x');
  ASSERT_EQ(run(Answers({"HELLO", "WORLD!"}, "\x1b")).status, 0);  // Esc saves a BMP too
  EXPECT_TRUE(fileText("KELDOVAR.BMP") == fresh);
}

// 29 lines at height 16 on 480 rows: 28 fit, the box is clipped to the screen, the bottom row
// holds no line and no prompt.
TEST_F(SignEndToEndTest, LinesThatDoNotFitAreDropped) {
  std::vector<std::string> lines;
  // Zero padding makes all the labels three characters long, which gives the width 3 x 8 + 16 =
  // 40.
  for (int i = 1; i <= 29; ++i) lines.push_back((i < 10 ? "L0" : "L") + std::to_string(i));
  ASSERT_EQ(run(Answers(lines, "\n")).status, 0);
  const BmpFile bmp{fileText("KELDOVAR.BMP")};
  ASSERT_EQ(bmp.width(), 40);
  ASSERT_EQ(bmp.height(), 480);
  // Dropping the 29th line gives the expected picture: 28 x 16 + 32 = 480, exactly the screen
  // height.
  lines.pop_back();
  EXPECT_TRUE(SamePixels(bmp.pixelsTopDown(), ExpectedSign(lines, 40, 480, 1, 14, modeFont()), 40));
}

// A final "," or ";" is shown once; at the start it is an ordinary character.
TEST_F(SignEndToEndTest, LinesEndingInSeparatorsShowThem) {
  const std::vector<std::string> lines = {"AB;", "CD,", ",EF", "GH"};
  ASSERT_EQ(run(Answers(lines, "\n")).status, 0);
  const BmpFile bmp{fileText("KELDOVAR.BMP")};
  // The longest lines have three characters with their separator counted once, hence 3 x 8 + 16 =
  // 40.
  ASSERT_EQ(bmp.width(), 40);
  EXPECT_TRUE(SamePixels(bmp.pixelsTopDown(), ExpectedSign(lines, 40, 96, 1, 14, modeFont()), 40));
}

// 35 lines of 81 characters on 800 x 600: a 664 x 592 box, 6 x 65520 - 28 bytes with its
// header, kept in an image array of four columns and saved in six pieces.
TEST_F(SignEndToEndTest, AnImageArrayOfSeveralPiecesHoldsTheWholeBox) {
  // The box follows as 81 x 8 + 16 = 664 by 35 x 16 + 32 = 592.
  const std::vector<std::string> lines(35, std::string(81, 'W'));
  const ProcessResult result = run(Answers(lines, "G", 2));
  ASSERT_EQ(result.status, 0) << result.err;
  const std::string get = fileText("KELDOVAR.GET");
  const uint32_t size = 6 * 65520 - 28;
  // Ties the size expressed in pieces to the size of the picture plus its 4-byte header.
  static_assert(6 * 65520 - 28 == 664 * 592 + 4);
  ASSERT_EQ(get.size(), 7 + size);
  EXPECT_EQ(get.substr(3, 4), std::string("\0\x05\x84\xFF", 4));    // size 05FF84h
  // 664 x 8 = 5312 = 14C0h and 592 = 0250h.
  EXPECT_EQ(get.substr(7, 4), std::string("\xC0\x14\x50\x02", 4));  // 664 x 8 bits, 592 rows
  EXPECT_TRUE(SamePixels(std::vector<uint8_t>(get.begin() + 11, get.end()),
                         ExpectedSign(lines, 664, 592, 1, 14, modeFont()), 664));
}

TEST_F(SignEndToEndTest, EmptyLinesMakeABlankBoxSixteenPixelsWide) {
  ASSERT_EQ(run(Answers({"", ""}, "\n")).status, 0);
  const BmpFile bmp{fileText("KELDOVAR.BMP")};
  ASSERT_EQ(bmp.raw.size(), 1078u + 16u * 64u);
  EXPECT_EQ(bmp.width(), 16);
  // With no characters just the margins remain, 16 by 2 x 16 + 32 = 64, all in background colour
  // 1.
  EXPECT_EQ(bmp.pixelsTopDown(), std::vector<uint8_t>(16 * 64, 1));
}

// Equal colours leave a text colour of 0, which the mode set turns into a drawing colour of 7:
// the text shows in 7 XOR the background.
TEST_F(SignEndToEndTest, EqualColoursShowTheTextInSevenXorTheBackground) {
  ASSERT_EQ(run(Answers({"HELLO", "WORLD!"}, "\n", 1, "5,5")).status, 0);
  const BmpFile bmp{fileText("KELDOVAR.BMP")};
  // 7 XOR 5 is 2, so the text stays visible although both answers were 5.
  EXPECT_TRUE(SamePixels(bmp.pixelsTopDown(),
                         ExpectedSign({"HELLO", "WORLD!"}, 64, 64, 5, 7 ^ 5, modeFont()), 64));
}

TEST_F(SignEndToEndTest, AnUnwritableDirectoryStopsWithAFileErrorAndKeepsItsFiles) {
  // Root may write whatever the permission bits say, so under root the program has to run as
  // another user through setpriv.
  if (geteuid() == 0 && access("/usr/bin/setpriv", X_OK) != 0)
    GTEST_SKIP() << "root without setpriv cannot be kept from writing";
  struct Case {
    std::string key, file, words;
  };
  for (const Case& c : {Case{"\n", "KELDOVAR.BMP", "KELDOVAR.BMP"},
                        Case{"g", "KELDOVAR.GET", "Error; file KELDOVAR.GET not opened."}}) {
    std::ofstream(workDirectory() / "KEEP.TXT") << "keep";
    // Mode 0555 still lets the program enter and read the directory but forbids creating entries
    // in it.
    chmod(workDirectory().c_str(), 0555);
    const ProcessResult result = run(Answers({"HELLO", "WORLD!"}, c.key), geteuid() == 0);
    // Restored before the checks, so that the next round can write KEEP.TXT again.
    chmod(workDirectory().c_str(), 0755);
    EXPECT_NE(result.status, 0) << c.file;
    // The two streams are joined because the test does not care which of them carries the message.
    EXPECT_THAT(result.out + result.err, testing::HasSubstr(c.words));
    EXPECT_FALSE(exists(c.file));
    EXPECT_EQ(fileText("KEEP.TXT"), "keep");
  }
}

TEST_F(SignEndToEndTest, AnswersFromAFileLeaveTheRestToTheNextReader) {
  // Input from a regular file is read in blocks; what the program did not take is given back.
  std::ofstream(workDirectory() / "answers", std::ios::binary)
      << Answers({"HELLO", "WORLD!"}, "\n") << "THE REST\n";
  ProcessOptions options;
  options.directory = workDirectory();
  // The first argument after the script becomes $0, here the program's path. The program, echo and
  // cat run in one subshell and share the file offset of answers, so cat starts where the program
  // left it.
  const ProcessResult r = RunProcess(
      {"/bin/sh", "-c", "(\"$0\"; echo \"status $?\"; cat) < answers", KELDOVAR_PATH}, options);
  // Had the program kept a block it read ahead, cat would print less or nothing after the status
  // line.
  EXPECT_THAT(r.out, testing::EndsWith("status 0\nTHE REST\n"));
  EXPECT_TRUE(exists("KELDOVAR.BMP"));
}

TEST_F(SignEndToEndTest, EndOfInputWhileWaitingForTheKeyStopsWithoutAFile) {
  // The input stops after the last line of text, so the sign is complete but no key says which
  // file to save.
  const ProcessResult result = run(Answers({"HELLO", "WORLD!"}, ""));
  EXPECT_EQ(result.status, 1);
  EXPECT_FALSE(result.err.empty());
  EXPECT_FALSE(exists("KELDOVAR.BMP"));
  EXPECT_FALSE(exists("KELDOVAR.GET"));
}

// The full 1024 x 768 screen needs 786436 bytes for its image array: more than the far heap.
TEST_F(SignEndToEndTest, ABoxTooLargeForMemoryGivesTheMessageAfterTheTextScreen) {
  // 130 x 8 + 16 = 1056 and 48 x 16 + 32 = 800 both exceed the screen, so the box is clipped to
  // all of it: 1024 x 768 + 4 = 786436 bytes.
  const ProcessResult result =
      run(Answers(std::vector<std::string>(48, std::string(130, 'W')), "\n", 3));
  // Running out of memory is an ordinary ending with status 0, unlike the file errors above.
  EXPECT_EQ(result.status, 0) << result.err;
  EXPECT_THAT(result.out, testing::EndsWith("Insufficient memory to generate graphic.\n"));
  EXPECT_FALSE(exists("KELDOVAR.BMP"));
}

}  // namespace
