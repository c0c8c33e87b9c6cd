/*
 * Checks pc::ReadUserFile against real files and special paths: a regular file up to the size
 * limit comes back byte for byte, and anything else throws pc::UserFileError with a fixed reason.
 * Each test works in a fresh scratch directory.
 */
#include "host/user_file.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <fstream>
#include <string>

#include "tests/support/scratch_directory.h"

namespace {

// The stream is a temporary, so the file is flushed and closed before the function returns and can
// be read at once.
void WriteFile(const std::filesystem::path& path, const std::string& content) {
  std::ofstream(path, std::ios::binary) << content;
}

TEST(UserFileTest, ARegularFileIsReadWholeUpToTheLimit) {
  const auto dir = testing_support::FreshScratchDirectoryForCurrentTest();
  // The length is given because the text holds a zero byte, at which a plain literal would end: 9
  // + 5 + 4 = 18 bytes.
  const std::string text("line one\nline\0two\n", 18);
  WriteFile(dir / "small", text);
  EXPECT_EQ(pc::ReadUserFile(dir / "small"), text);
  const std::string full(pc::kUserFileLimit, 'x');
  WriteFile(dir / "full", full);
  EXPECT_EQ(pc::ReadUserFile(dir / "full").size(), pc::kUserFileLimit);
}

// Each refusal comes at once, without reading from the file: a FIFO with no writer would block
// a plain open for ever, /dev/zero never ends.
TEST(UserFileTest, WhatIsNotASmallRegularFileIsRefusedWithItsReason) {
  const auto dir = testing_support::FreshScratchDirectoryForCurrentTest();
  // One byte over the limit is the smallest size refused; the test above reads a file of exactly
  // the limit.
  WriteFile(dir / "large", std::string(pc::kUserFileLimit + 1, 'x'));
  ASSERT_EQ(::mkfifo((dir / "fifo").c_str(), 0600), 0);
  const struct {
    std::filesystem::path path;
    std::string reason;
  } cases[] = {
      {dir, "is a directory, not a file"},
      {dir / "fifo", "is a FIFO, not a regular file"},
      {"/dev/zero", "is a device, not a regular file"},
      {dir / "large", "is larger than 1 MiB"},
      {dir / "missing", "does not exist"},
  };
  for (const auto& c : cases) {
    try {
      pc::ReadUserFile(c.path);
      ADD_FAILURE() << c.path << " was read";
    } catch (const pc::UserFileError& e) {
      EXPECT_EQ(e.what(), c.reason) << c.path;
    }
  }
}

}  // namespace
