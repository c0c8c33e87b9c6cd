// The preview's peak memory, measured on the real program with GNU time: a stream of many pages
// of the largest size peaks no higher than one such page, since each page is written and
// dropped as soon as it is finished, and a page of the largest size is held as bits.
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <fstream>
#include <string>

#include "tests/support/crafted_streams.h"
#include "tests/support/process_runner.h"
#include "tests/support/scratch_directory.h"

namespace {

// The peak resident memory in KiB of the preview on the stream, and what it said.
long PeakKib(const std::string& stream, const std::string& name, std::string& said) {
  const auto dir = testing_support::FreshScratchDirectory("preview-memory-" + name);
  std::ofstream(dir / "stream.prn", std::ios::binary) << stream;
  testing_support::ProcessOptions options;
  options.directory = dir;
  // Under AddressSanitizer freed memory is held back on purpose; the program's own peak is
  // measured without that.
  options.environment = {"ASAN_OPTIONS=quarantine_size_mb=0"};
  const auto result = testing_support::RunProcess(
      {"/usr/bin/time", "-v", VORPEX_PRINTPREVIEW_PATH, "stream.prn", "page"}, options);
  said = result.out;
  EXPECT_EQ(result.status, 0) << result.err;
  const std::string peak = "Maximum resident set size (kbytes): ";
  const std::size_t at = result.err.find(peak);
  if (at == std::string::npos) {
    ADD_FAILURE() << "no peak in " << result.err;
    return 0;
  }
  return std::stol(result.err.substr(at + peak.size()));
}

TEST(PreviewMemoryTest, SixPagesPeakNoHigherThanOne) {
  if (access("/usr/bin/time", X_OK) != 0) GTEST_SKIP() << "GNU time is not installed";
  std::string saidOne, saidSix;
  const long one = PeakKib(testing_support::LargestPreviewPages(1), "one", saidOne);
  const long many = PeakKib(testing_support::LargestPreviewPages(6), "six", saidSix);
  EXPECT_THAT(saidOne, testing::HasSubstr("page-1.png: 8192 x 16344 dots at 180 x 180 dpi"));
  EXPECT_THAT(saidSix, testing::HasSubstr("page-6.png: 8192 x 16344 dots"));
  // The same page six times: any growth would be whole pages of 16 MiB; allow 2 MiB of noise.
  EXPECT_LE(many, one + 2048) << "one page " << one << " KiB, six pages " << many << " KiB";
  EXPECT_LT(many, 100 * 1024);
}

}  // namespace
