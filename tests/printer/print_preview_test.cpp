// The print preview: printer streams read into pages of dots, rejected streams, the PNG pages
// and the program around them.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <vector>

#include "tests/printer/preview_support.h"
#include "tests/support/process_runner.h"
#include "tests/support/scratch_directory.h"
#include "tools/printpreview/png_page.h"
#include "tools/printpreview/printer_stream.h"

namespace {

using printer_tests::Bytes;
using printer_tests::DotArt;
using printpreview::LineSpacingRules;
using printpreview::StreamError;
using ::testing::HasSubstr;
using Art = std::vector<std::string>;

// Kept apart from the text that follows it, since a hex escape takes in every hex digit after it:
// "\x1b" and "E" written as one literal would be a single escape.
const std::string kEsc = "\x1b";

// Two PCL pages at 300 dpi: two rows (2 bytes and 1 byte), then after the form feed one row.
const std::string kPclStream = kEsc + "&l0O" + kEsc + "*t300R" +        // portrait, 300 dpi
                               kEsc + "*r0A" + kEsc + "*b2W\xA5\x01" +  // row 0
                               kEsc + "*r0A" + kEsc + "*b1W\x80" +      // row 1
                               kEsc + "*rbC\f" +                        // end raster, page
                               kEsc + "*b1W\xFF";                       // page 2, row 0

// 24-pin: two bands of mode 39, 24/180 inch apart; three bytes per column, top first.
const std::string k24PinStream = kEsc + "3\x18" +                              // 24/180 inch
                                 kEsc + "*\x27\x02" + std::string(1, '\0') +   // 2 columns
                                 std::string("\x80\x00\x01\x00\xFF\x00", 6) +  // col 0, col 1
                                 "\r\n" + kEsc + "*\x27\x01" + std::string(1, '\0') +
                                 std::string("\x01\x00\x80", 3) + "\r\n" + kEsc + "2\f";

// 8-pin bands of one column each, in the IBM and the Epson line-spacing idiom.
const std::string kIbmBands = kEsc + "A\x08" + kEsc + "2" +  // 8/72 in force
                              kEsc + "L\x01" + std::string(1, '\0') + "\x81\r\n" + kEsc + "L\x01" +
                              std::string(1, '\0') + "\xFF\r\n" + kEsc + "A\x0C" + kEsc + "2\f";
// Unlike the IBM stream, this one has no ESC 2 after ESC A. Zero bytes are added as std::string(1,
// '\0') because a literal appended to a string ends at its first zero.
const std::string kEpsonBands = kEsc + "A\x08" +  // 8/72 at once
                                kEsc + "L\x01" + std::string(1, '\0') + "\x81\r\n" + kEsc +
                                "L\x01" + std::string(1, '\0') + "\xFF\r\n" + kEsc + "2\f";

// Returns the pages of a whole stream, or lets StreamError through to the test.
std::vector<printpreview::DotPage> Read(const std::string& stream,
                                        LineSpacingRules rules = LineSpacingRules::kEpson) {
  return printer_tests::ReadPages(Bytes(stream), rules);
}

// Each page is handed over when the stream finishes it, before the rest is read: a fault on
// a later page comes after the earlier ones.
TEST(PrintPreview, PagesArriveAsTheyAreFinished) {
  // The first band and its form feed take six bytes, 0 to 5, so the unknown ESC ? starts at offset
  // 6, after a page one column wide has been handed over.
  const std::string stream = kEsc + "L\x01" + std::string(1, '\0') + "\x80\f" + kEsc + "?";
  std::vector<std::string> events;
  try {
    printpreview::ReadPrinterStream(Bytes(stream), LineSpacingRules::kEpson,
                                    [&](const printpreview::DotPage& page) {
                                      events.push_back("page " + std::to_string(page.width()));
                                    });
  } catch (const StreamError& e) {
    events.push_back("fault at " + std::to_string(e.offset()));
  }
  EXPECT_EQ(events, (std::vector<std::string>{"page 1", "fault at 6"}));
}

TEST(PrintPreview, PclRowsBecomeDotRowsMostSignificantBitLeft) {
  const auto pages = Read(kPclStream);
  ASSERT_EQ(pages.size(), 2u);
  // A5h is 1010 0101 and 01h is 0000 0001, giving the 16 dots of row 0. Row 1 has only one byte,
  // 80h, and is filled with blanks to the width of the page.
  EXPECT_EQ(DotArt(pages[0]), (Art{"#.#..#.#.......#",  //
                                   "#..............."}));
  // No form feed follows this row: the end of the stream finishes the page. Its width comes from
  // its own rows, 8 dots and not the 16 of page 1.
  EXPECT_EQ(DotArt(pages[1]), (Art{"########"}));
  EXPECT_EQ(pages[0].dpiX(), 300);
  EXPECT_EQ(pages[0].dpiY(), 300);
}

TEST(PrintPreview, PclResetEndsThePageAndRestoresTheDefaultResolution) {
  // ESC E closes the first page without a form feed. The second row sets no resolution of its own,
  // so its 75 dpi can only be the default.
  const auto pages = Read(kEsc + "*t150R" + kEsc + "*b1W\x01" + kEsc + "E" + kEsc + "*b1W\x02");
  ASSERT_EQ(pages.size(), 2u);
  EXPECT_EQ(pages[0].dpiX(), 150);
  EXPECT_EQ(pages[1].dpiX(), 75);
  EXPECT_EQ(DotArt(pages[1]), (Art{"......#."}));
}

TEST(PrintPreview, TwentyFourPinBandsJoinAtTheirLineSpacing) {
  const auto pages = Read(k24PinStream);
  ASSERT_EQ(pages.size(), 1u);
  // 24/180 inch at 180 dpi is 24 rows, so the second band starts at row 24 and the page is 48 rows
  // high. Byte n of a column covers rows 8n to 8n + 7, top bit first: 01h in byte 0 is row 7 and
  // 80h in byte 2 is row 16.
  Art expected(48, "..");
  expected[0][0] = expected[23][0] = '#';             // band 1, column 0: bytes 80h, 00h, 01h
  for (int r = 8; r < 16; ++r) expected[r][1] = '#';  // band 1, column 1: 00h, FFh, 00h
  expected[24 + 7][0] = expected[24 + 16][0] = '#';   // band 2, column 0: 01h, 00h, 80h
  EXPECT_EQ(DotArt(pages[0]), expected);
  EXPECT_EQ(pages[0].dpiX(), 180);
  EXPECT_EQ(pages[0].dpiY(), 180);
}

TEST(PrintPreview, EightPinLineSpacingFollowsTheChosenCommandSet) {
  // Column bytes 81h then FFh; the second band starts 8 rows down when 8/72 inch is in force,
  // 12 rows down at 1/6 inch.
  const auto bands = [](int secondTop) {
    // The page ends with the second band, so it is 16 rows high for a top of 8 and 20 for a top of
    // 12, where rows 8 to 11 stay blank. 81h prints the top and bottom dots of its band, FFh all
    // eight.
    Art art(static_cast<std::size_t>(secondTop + 8), ".");
    art[0] = art[7] = "#";
    for (int r = secondTop; r < secondTop + 8; ++r) art[r] = "#";
    return art;
  };
  struct Case {
    const char* name;
    // A reference is enough here, as the streams are constants of the whole file and outlive the
    // table.
    const std::string& stream;
    LineSpacingRules rules;
    Art expected;
  };
  // Under IBM rules ESC A only stores a spacing and ESC 2 puts it in force; under Epson rules ESC
  // A acts at once and ESC 2 goes back to 1/6 inch. A stream read by the other rules therefore
  // falls to 1/6 inch, which is 12 rows at 72 dpi.
  const Case cases[] = {
      {"IBM stream, IBM printer", kIbmBands, LineSpacingRules::kIbm, bands(8)},
      {"Epson stream, Epson printer", kEpsonBands, LineSpacingRules::kEpson, bands(8)},
      {"IBM stream, Epson printer", kIbmBands, LineSpacingRules::kEpson, bands(12)},
      {"Epson stream, IBM printer", kEpsonBands, LineSpacingRules::kIbm, bands(12)},
  };
  for (const Case& c : cases) {
    const auto pages = Read(c.stream, c.rules);
    ASSERT_EQ(pages.size(), 1u) << c.name;
    EXPECT_EQ(DotArt(pages[0]), c.expected) << c.name;
    EXPECT_EQ(pages[0].dpiX(), 120) << c.name;
    EXPECT_EQ(pages[0].dpiY(), 72) << c.name;
  }
}

TEST(PrintPreview, BandsWithoutCarriageReturnContinueToTheRight) {
  // The second band starts at column 1, right after the first. Its bytes 00h and 01h leave that
  // column blank and print the lowest dot of column 2.
  const auto pages = Read(kEsc + "L\x01" + std::string(1, '\0') + "\x80" + kEsc + "L\x02" +
                          std::string(1, '\0') + std::string("\x00\x01", 2));
  ASSERT_EQ(pages.size(), 1u);
  EXPECT_EQ(DotArt(pages[0]), (Art{"#..", "...", "...", "...", "...", "...", "...", "..#"}));
}

TEST(PrintPreview, RejectsWhatItDoesNotUnderstandWithTheOffset) {
  // The message is only a fragment that the error text must contain, while the offset must match
  // exactly.
  struct Case {
    std::string stream;
    std::size_t offset;
    const char* message;
  };
  // This row is good by itself and puts the page at 300 dpi. In the case that uses it the change
  // to 150 dpi passes; the fault comes with the next row, at its byte count, 7 + 3 = 10 bytes
  // after this prefix.
  const std::string pclRow = kEsc + "*t300R" + kEsc + "*b1W\x80";
  // One column at 180 dpi, complete by itself. The 120 dpi band added to it below is refused at
  // its ESC, which is the first byte after this prefix.
  const std::string band39 = kEsc + "*\x27\x01" + std::string(1, '\0') + std::string(3, '\0');
  // The offset depends on the fault. A stray byte is reported at its own place, a bad PCL value
  // where the value starts (3 for ESC *b-1W), and an unknown ESC/P command at its ESC. Data cut
  // short is reported where the data begins, a command cut short at the end of the stream.
  const Case cases[] = {
      // PCL
      {kEsc + "&l0OA", 5, "byte 41h outside a PCL command"},
      {kEsc + "&l0O\r\n", 5, "byte 0Dh outside a PCL command"},
      {kEsc + "*b5W\x01\x02", 5, "ends inside a raster row: 5 bytes announced, 2 left"},
      {kEsc + "*b-1W", 3, "row byte count out of range"},
      {kEsc + "*b1.5W", 3, "row byte count out of range"},
      {kEsc + "*b40000W", 3, "row byte count out of range"},
      {kEsc + "&l1O", 3, "only portrait orientation"},
      {kEsc + "*t0R", 3, "raster resolution out of range"},
      {kEsc + "*tR", 3, "raster resolution out of range"},
      {kEsc + "*b2M", 3, "only uncompressed rows"},
      {kEsc + "(s0B", 3, "unsupported PCL command ESC (s0B"},
      {kEsc + "&l0", 4, "ends inside a PCL command"},
      {kEsc + "&", 2, "ends inside a PCL command"},
      {kEsc + "&l0\x01", 4, "malformed PCL command: byte 01h"},
      {kEsc + "&\x01", 0, "malformed PCL command"},
      {kEsc + "&l" + std::string(20, '1') + "O", 3, "PCL value too long"},
      {kEsc + "&l0O" + kEsc + "\x7f", 5, "unsupported PCL escape sequence"},
      {pclRow + kEsc + "*t150R" + kEsc + "*b1W\x80", pclRow.size() + 10,
       "resolution changes within a page"},
      // ESC/P
      {kEsc + "3\x18" + "A", 3, "byte 41h outside an ESC/P command"},
      {kEsc + "*" + std::string(1, '\0') + "\x01" + std::string(2, '\0'), 0, "bit image mode 0"},
      {kEsc + "L\x03" + std::string(1, '\0') + "\x01\x02", 4,
       "ends inside bit-image columns: 3 bytes announced, 2 left"},
      {kEsc + "*\x27\x01", 4, "ends inside the column count"},
      {kEsc + "?", 0, "unsupported ESC/P command ESC 3Fh"},
      {kEsc + "3", 2, "ends inside ESC 3 n"},
      {kEsc, 1, "ends inside an ESC/P command"},
      {band39 + kEsc + "L\x01" + std::string(2, '\0'), band39.size(), "mixed within a page"},
      {kEsc + "L\xFF\xFF" + std::string(65535, '\0') + kEsc + "L\x01" + std::string(2, '\0'), 65539,
       "larger than the preview draws"},
  };
  for (const Case& c : cases) {
    // Only the first 40 bytes are shown, since the last case is more than 65,000 bytes long.
    SCOPED_TRACE(testing::PrintToString(c.stream.substr(0, 40)));
    try {
      Read(c.stream);
      ADD_FAILURE() << "accepted";
    } catch (const StreamError& e) {
      EXPECT_EQ(e.offset(), c.offset);
      EXPECT_THAT(e.what(), HasSubstr(c.message));
    }
  }
}

// Every cut of a good stream and seeded random damage to it is read or rejected, never read
// past (the sanitizer build watches the reads); a cut inside a command is always rejected.
TEST(PrintPreview, CutAndDamagedStreamsAreReadOrRejectedWithinTheData) {
  // The seed is fixed so that a failure can be repeated. One generator serves all three streams,
  // so a change to the list or the number of rounds also changes the damage done to later streams.
  std::mt19937 random(20240613);
  for (const std::string* good : {&kPclStream, &k24PinStream, &kIbmBands}) {
    // The lengths run from the empty stream to the whole one, both included.
    for (std::size_t length = 0; length <= good->size(); ++length) {
      const std::string cut = good->substr(0, length);
      try {
        // The pages are ignored because either outcome is accepted. An exception of another type
        // is not caught here and fails the test.
        Read(cut, LineSpacingRules::kIbm);
      } catch (const StreamError& e) {
        // The offset may equal the size, since a command cut short is reported at the end of the
        // data.
        EXPECT_LE(e.offset(), cut.size());
      }
    }
    for (int round = 0; round < 2000; ++round) {
      std::string damaged = *good;
      // One to four bytes are replaced, though two changes can hit the same place.
      const int changes = 1 + static_cast<int>(random() % 4);
      for (int i = 0; i < changes; ++i)
        damaged[random() % damaged.size()] = static_cast<char>(random() & 0xFF);
      // The cut comes after the changes, so the modulo above never sees an empty string. The + 1
      // lets the full length be kept as well.
      damaged.resize(random() % (damaged.size() + 1));
      try {
        Read(damaged);
      } catch (const StreamError& e) {
        EXPECT_LE(e.offset(), damaged.size());
      }
    }
  }
  // Cuts inside a command: after ESC, inside a row's data, inside a band's columns.
  for (const std::string& cut : {kPclStream.substr(0, 1), kPclStream.substr(0, 22),
                                 k24PinStream.substr(0, 10), kIbmBands.substr(0, 9)})
    EXPECT_THROW(Read(cut, LineSpacingRules::kIbm), StreamError) << cut.size();
}

TEST(PrintPreview, PngPagesHoldTheDotsAndTheDotDensities) {
  const auto dir = testing_support::FreshScratchDirectory("preview-png");
  struct Case {
    std::string stream;
    LineSpacingRules rules;
    int dpiX, dpiY;
  };
  // The 120 x 72 case has different densities across and down, so it would show the two being
  // swapped.
  const Case cases[] = {{kPclStream, LineSpacingRules::kEpson, 300, 300},
                        {k24PinStream, LineSpacingRules::kEpson, 180, 180},
                        {kIbmBands, LineSpacingRules::kIbm, 120, 72}};
  for (const Case& c : cases) {
    // at(0) throws if the stream gives no page, where an index would read past the end of the
    // vector.
    const auto page = Read(c.stream, c.rules).at(0);
    printpreview::WritePagePng(page, dir / "page.png");
    const auto png = printer_tests::ReadPng(dir / "page.png");
    ASSERT_EQ(png.width, static_cast<uint32_t>(page.width()));
    ASSERT_EQ(png.height, static_cast<uint32_t>(page.height()));
    EXPECT_EQ(png.dpiX, c.dpiX);
    EXPECT_EQ(png.dpiY, c.dpiY);
    int wrong = 0;
    for (uint32_t y = 0; y < png.height; ++y)
      for (uint32_t x = 0; x < png.width; ++x) {
        const uint8_t expected =
            page.dot(static_cast<int32_t>(x), static_cast<int32_t>(y)) ? 0 : 255;
        // Wrong pixels are counted and checked once, so a bad page gives one failure and not one
        // for each pixel.
        wrong += png.gray[y * png.width + x] != expected;
      }
    EXPECT_EQ(wrong, 0);
  }
}

// Runs the real preview program on streams written to a scratch directory. run() keeps its result
// in last_, which out() and err() read, so they speak of the latest run only and must be checked
// before the next one.
class PrintPreviewProgram : public ::testing::Test {
 protected:
  PrintPreviewProgram() { dir_ = testing_support::FreshScratchDirectoryForCurrentTest(); }
  // The arguments are taken by value because the program's path is put in front of them.
  int run(std::vector<std::string> args) {
    args.insert(args.begin(), VORPEX_PRINTPREVIEW_PATH);
    testing_support::ProcessOptions options;
    options.inheritEnvironment = true;
    last_ = testing_support::RunProcess(args, options);
    return last_.status;
  }
  // The same file is overwritten by each call, so a test has one stream at a time. It is closed
  // before the path is returned to be passed to the program.
  std::filesystem::path write(const std::string& bytes) {
    std::ofstream(dir_ / "stream.prn", std::ios::binary) << bytes;
    return dir_ / "stream.prn";
  }
  std::string out() { return last_.out; }
  std::string err() { return last_.err; }
  std::filesystem::path dir_;
  testing_support::ProcessResult last_;
};

TEST_F(PrintPreviewProgram, WritesOnePngPerPage) {
  EXPECT_EQ(run({write(kPclStream), (dir_ / "page").string()}), 0) << err();
  // The widest row of page 1 has two bytes, hence 16 dots. Page 2 sets no resolution itself and
  // keeps the 300 dpi of page 1.
  EXPECT_THAT(out(), HasSubstr("page-1.png: 16 x 2 dots at 300 x 300 dpi"));
  EXPECT_THAT(out(), HasSubstr("page-2.png: 8 x 1 dots at 300 x 300 dpi"));
  EXPECT_EQ(printer_tests::ReadPng(dir_ / "page-2.png").width, 8u);
  EXPECT_EQ(run({"--ibm", write(kIbmBands), (dir_ / "ibm").string()}), 0) << err();
  // A height of 16 shows that --ibm took effect: by Epson rules the second band would start at row
  // 12 and the page would be 20 rows high.
  EXPECT_EQ(printer_tests::ReadPng(dir_ / "ibm-1.png").height, 16u);
}

TEST_F(PrintPreviewProgram, RejectsAStreamWithTheOffsetAndWritesNothing) {
  // The orientation command takes bytes 0 to 4, so the "h" of "hello", 68h, is the stray byte at
  // offset 5.
  EXPECT_EQ(run({write(kEsc + "&l0O" + "hello"), (dir_ / "page").string()}), 1);
  EXPECT_THAT(err(), HasSubstr("offset 5: byte 68h outside a PCL command"));
  EXPECT_FALSE(std::filesystem::exists(dir_ / "page-1.png"));
  // An empty stream has no page to write, and the program counts that as a failure too.
  EXPECT_EQ(run({write(""), (dir_ / "page").string()}), 1);
  EXPECT_THAT(err(), HasSubstr("prints no graphics"));
}

TEST_F(PrintPreviewProgram, HelpAndUsage) {
  EXPECT_EQ(run({"--help"}), 0);
  EXPECT_THAT(out(), HasSubstr("Usage: vorpex-printpreview"));
  // Wrong usage ends with status 2, which sets it apart from the 1 of a rejected stream.
  EXPECT_EQ(run({"only-one-argument"}), 2);
  EXPECT_THAT(err(), HasSubstr("vorpex-printpreview: expects STREAM and OUTPUT; try"));
}

}  // namespace
