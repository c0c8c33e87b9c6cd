/*
 * Saves blocks of emulated memory to files, loads them back and probes file names, checking the
 * bytes on the host and the DOS calls in the trace. A saved file is a 7-byte header followed by
 * the block, and loading takes its size from that header but is bounded by the caller's storage.
 * Load tests first fill the storage with EEh, so bytes that were not meant to change stand out.
 * The trace is switched on only after the memory is prepared, just before the calls under test.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>

#include "app/image_array_file.h"
#include "tests/app/app_fixture.h"

namespace {

using testing_support::AppTest;
using testing_support::Pattern;

class ImageArrayFileTest : public AppTest {
 protected:
  // The file's 7-byte header for a block saved from segment.
  static std::string Header(uint16_t segment, uint32_t size) {
    // The size is split unusually: bits 16 to 23 come first, then the low byte, then the middle
    // one. For 393092, or 05FF84h, the last three bytes are 05 84 FF. The braces build the string
    // from single characters, so zero bytes are kept.
    return std::string{'\xFD',
                       static_cast<char>(segment & 0xFF),
                       static_cast<char>(segment >> 8),
                       '\0',
                       static_cast<char>((size >> 16) & 0xFF),
                       static_cast<char>(size & 0xFF),
                       static_cast<char>((size >> 8) & 0xFF)};
  }
  static std::string AsText(const std::vector<uint8_t>& v) {
    return std::string(v.begin(), v.end());
  }
};

TEST_F(ImageArrayFileTest, A772ByteBlockMakesA779ByteFile) {
  const uint16_t segment = farBlock(772);
  fill(segment, Pattern(772));
  EXPECT_TRUE(keldovar::SaveImageArray("BOX.GET", static_cast<int16_t>(segment), 0, 772));
  const std::string file = readHostFile("BOX.GET");
  ASSERT_EQ(file.size(), 779u);
  // FD, the segment, 00, 00, 04 03.
  EXPECT_EQ(file.substr(0, 7), std::string("\xFD") + char(segment & 0xFF) + char(segment >> 8) +
                                   std::string("\0\0\x04\x03", 4));
  EXPECT_EQ(file.substr(7), AsText(Pattern(772)));
}

// Whole pieces of 65520 bytes from segments 0FFFh apart, then the rest.
TEST_F(ImageArrayFileTest, BlocksGoInPiecesOf65520BytesAndARest) {
  struct Case {
    int32_t size;
    std::vector<uint16_t> requests;
  };
  // The sizes cover exactly one piece with no empty write after it, one byte more, a block smaller
  // than a piece, and five whole pieces with a rest of 65492 bytes.
  const std::vector<Case> cases = {
      {65520, {65520}},
      {65521, {65520, 1}},
      {65476, {65476}},
      {6 * 65520 - 28, {65520, 65520, 65520, 65520, 65520, 65520 - 28}},
  };
  for (const Case& c : cases) {
    restart(pc::Environment{});
    // The restart gives a fresh machine, so the DOS call routine has to be built again for each
    // case.
    keldovar::BuildDosCallStub();
    const uint16_t segment = farBlock(static_cast<uint32_t>(c.size));
    fill(segment, Pattern(static_cast<uint32_t>(c.size)));
    machine().trace().enable(true);
    keldovar::SaveImageArray("BIG.GET", static_cast<int16_t>(segment), 0, c.size);
    const auto writes = dosCalls(0x40);
    // Five writes carry the seven header bytes before the block's own pieces begin, hence the
    // index offset of 5 below.
    ASSERT_EQ(writes.size(), 5 + c.requests.size()) << c.size;
    for (size_t k = 0; k < c.requests.size(); ++k) {
      EXPECT_EQ(writes[5 + k].in.CX, c.requests[k]) << c.size << " piece " << k;
      // 0FFFh paragraphs of 16 bytes are 65520 bytes, exactly one piece. Moving the segment by
      // that amount therefore continues where the last piece ended, with the offset unchanged.
      EXPECT_EQ(writes[5 + k].in.DS, segment + k * 0x0FFF) << c.size << " piece " << k;
    }
    const std::string file = readHostFile("BIG.GET");
    EXPECT_EQ(file.substr(0, 7), Header(segment, static_cast<uint32_t>(c.size)));
    EXPECT_TRUE(file.substr(7) == AsText(Pattern(static_cast<uint32_t>(c.size)))) << c.size;
  }
}

// A working segment past 7FFFh wraps as a signed 16-bit value and still names the next 65520.
TEST_F(ImageArrayFileTest, PiecesCrossSegment8000h) {
  // The second piece starts at 7800h + 0FFFh = 87FFh, which is negative as a signed 16-bit number.
  // Comparing the whole content shows that it was still read from the right place.
  const uint16_t segment = 0x7800;
  fill(segment, Pattern(2 * 65520));
  keldovar::SaveImageArray("HIGH.GET", static_cast<int16_t>(segment), 0, 2 * 65520);
  EXPECT_TRUE(readHostFile("HIGH.GET").substr(7) == AsText(Pattern(2 * 65520)));
}

TEST_F(ImageArrayFileTest, LoadReadsTheRecordedSizeWithinTheStorage) {
  // The header names segment 1234h, yet the data is expected at the segment passed to the load:
  // the recorded segment does not steer it.
  writeHostFile("IN.GET", Header(0x1234, 100) + AsText(Pattern(100)));
  const uint16_t segment = farBlock(256);
  fill(segment, std::vector<uint8_t>(256, 0xEE));
  keldovar::LoadImageArray("IN.GET", static_cast<int16_t>(segment), 0, 256);
  std::vector<uint8_t> want = Pattern(100);
  // Only the 100 recorded bytes change, although the storage has room for 256.
  want.resize(256, 0xEE);
  EXPECT_EQ(memoryBytes(segment, 256), want);

  // Storage smaller than the recorded size: only the storage is filled.
  fill(segment, std::vector<uint8_t>(256, 0xEE));
  // The smaller of the recorded 100 and the available 60 decides, so byte 60 onwards keeps its
  // filler.
  keldovar::LoadImageArray("IN.GET", static_cast<int16_t>(segment), 0, 60);
  want = Pattern(60);
  want.resize(256, 0xEE);
  EXPECT_EQ(memoryBytes(segment, 256), want);
}

TEST_F(ImageArrayFileTest, LoadOfAShortFileLeavesTheRestOfTheStorage) {
  // The header promises 100 bytes but only 30 follow. The second file ends inside the header
  // itself, after two of its seven bytes.
  writeHostFile("CUT.GET", Header(0, 100) + AsText(Pattern(30)));
  writeHostFile("TINY.GET", "\xFD\x01");
  const uint16_t segment = farBlock(128);
  fill(segment, std::vector<uint8_t>(128, 0xEE));
  keldovar::LoadImageArray("CUT.GET", static_cast<int16_t>(segment), 0, 128);
  std::vector<uint8_t> want = Pattern(30);
  want.resize(128, 0xEE);
  EXPECT_EQ(memoryBytes(segment, 128), want);
  keldovar::LoadImageArray("TINY.GET", static_cast<int16_t>(segment), 0, 128);
  // The same expected bytes as before: a file without a full header changes nothing, so the result
  // of the previous load is still there.
  EXPECT_EQ(memoryBytes(segment, 128), want);
  EXPECT_EQ(terminal().out(), "");
}

TEST_F(ImageArrayFileTest, SaveAndLoadReportOpenFailuresAndDoNothingElse) {
  const uint16_t segment = farBlock(16);
  fill(segment, std::vector<uint8_t>(16, 0xEE));
  machine().trace().enable(true);
  // The leading blank is kept in the message, which is why two spaces stand before the name in the
  // expected text.
  keldovar::LoadImageArray(" NONE.GET", static_cast<int16_t>(segment), 0, 16);
  EXPECT_FALSE(keldovar::SaveImageArray("NODIR\\X.GET", static_cast<int16_t>(segment), 0, 16));
  EXPECT_EQ(terminal().out(),
            "\nError; file  NONE.GET not opened.\n\n\nError; file NODIR\\X.GET not opened.\n\n");
  EXPECT_EQ(dosCalls(0x3D).size() + dosCalls(0x5B).size(), 2u);  // the open, the create
  // After a failed open or create there is no valid handle, so no read, write or close may follow.
  EXPECT_EQ(dosCalls(0x3F).size() + dosCalls(0x40).size() + dosCalls(0x3E).size(), 0u);
  EXPECT_EQ(memoryBytes(segment, 16), std::vector<uint8_t>(16, 0xEE));
}

TEST_F(ImageArrayFileTest, ProbeTellsAbsentExistingAndMissingDirectory) {
  writeHostFile("HERE.BMP", "keep me");
  // The time is taken before the probe, so an existing file that was truncated or rewritten would
  // be noticed even if its content looked the same.
  const auto before = std::filesystem::last_write_time(workDirectory() / "HERE.BMP");
  EXPECT_EQ(keldovar::ProbeFile("HERE.BMP"), keldovar::kProbeExists);
  EXPECT_EQ(readHostFile("HERE.BMP"), "keep me");
  EXPECT_EQ(std::filesystem::last_write_time(workDirectory() / "HERE.BMP"), before);

  EXPECT_EQ(keldovar::ProbeFile("NEW.BMP"), keldovar::kProbeAbsent);
  // Blanks around the name do not make the probe fail; the entry count below also shows that no
  // file was left under this name.
  EXPECT_EQ(keldovar::ProbeFile("  SPACED.BMP  "), keldovar::kProbeAbsent);
  EXPECT_EQ(keldovar::ProbeFile("NODIR\\NEW.BMP"), keldovar::kProbePathNotFound);
  EXPECT_EQ(keldovar::ProbeFile("..\\OUTSIDE.BMP"), keldovar::kProbeOtherFailure);
  // Nothing left behind but the file that was there.
  size_t entries = 0;
  for ([[maybe_unused]] const auto& e : std::filesystem::directory_iterator(workDirectory()))
    ++entries;
  EXPECT_EQ(entries, 1u);
  EXPECT_EQ(terminal().out(), "");
  // Handles 0 to 4 are the standard DOS ones, so 5 is the first a newly created file would get.
  // Closing it must fail here, or a probe has left it open.
  EXPECT_TRUE(machine().dos().files().close(5).error != 0);  // the probe closed its handle
}

TEST_F(ImageArrayFileTest, ProbeRunsItsOwnRoutineWithCreateNewAndClose) {
  machine().trace().enable(true);
  keldovar::ProbeFile("NEW.BMP");
  std::vector<pc::InterruptRecord> calls;
  for (const auto& r : machine().trace().records())
    if (r.number == 0x21) calls.push_back(r);
  ASSERT_EQ(calls.size(), 2u);  // 5Bh and 3Eh by the routine; the delete is the platform's
  EXPECT_EQ(calls[0].in.AX >> 8, 0x5B);
  EXPECT_EQ(calls[0].in.CX, 0);
  // The name is passed by a pointer in DS:DX, so DS must be the program's data segment, where the
  // name was placed.
  EXPECT_EQ(calls[0].in.DS, machine().dataSegment());
  EXPECT_EQ(calls[1].in.AX >> 8, 0x3E);
  // The handle returned in AX by the create has to reach BX for the close, which ties the two
  // calls to the same file.
  EXPECT_EQ(calls[1].in.BX, calls[0].out.AX);
}

}  // namespace
