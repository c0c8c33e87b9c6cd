/*
 * Checks how a file is replaced by way of a temporary: a name is drawn, created only if nothing
 * stands there, filled through the application's file layer, and given the final name on commit.
 * The creating callback leaves the open handle in the fixture, where the writing helper picks it
 * up, so creation must succeed before anything is written. Tests script the drawn names to force
 * clashes and failures. The replacement objects live in inner blocks because their cleanup happens
 * at the end of the scope, and the directory is inspected after that.
 */
#include "app/file_replacement.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <regex>
#include <set>
#include <vector>

#include "app/data_segment.h"
#include "app/file_layer.h"
#include "platform/file_channel.h"
#include "tests/app/app_fixture.h"

namespace {

namespace fs = std::filesystem;
using keldovar::FileReplacement;
using testing_support::AppTest;

class FileReplacementTest : public AppTest {
 protected:
  void SetUp() override {
    AppTest::SetUp();
    // The file layer makes its DOS calls through this routine, so it must be in place before a
    // test creates a file.
    keldovar::BuildDosCallStub();
  }
  // Draws the names given, in turn, then the last one again and again.
  static FileReplacement::NameDraw Drawing(const std::vector<std::string>& names) {
    // The position is held through a shared pointer, so copies of the callable continue one
    // sequence instead of each starting over. The list must not be empty: size minus one would
    // wrap and the index would point at nothing.
    auto next = std::make_shared<size_t>(0);
    return [names, next](const std::string&) {
      const std::string& drawn = names[std::min(*next, names.size() - 1)];
      ++*next;
      return drawn;
    };
  }
  // Creates the temporary through the application's file layer (5Bh by its DOS call routine).
  FileReplacement::CreateNew CreatingThroughTheFileLayer() {
    // The callable refers to the fixture, which must outlive it. Each call passes handle_ to the
    // create, so the helpers below act on the file created last.
    return [this](const std::string& temporary) {
      return keldovar::CreateNewFile(temporary, handle_, "SIGN.BMP");
    };
  }
  // Writes the bytes to the temporary through the file layer, commits, closes and renames it.
  void writeAndCommit(FileReplacement& replacement, const std::string& bytes) {
    // The block's size is a 16-bit number, so the text must stay below 65536 bytes. It is copied
    // into the program's data segment because the write takes a segment and an offset, not a host
    // pointer.
    const keldovar::DataBlock text(static_cast<uint16_t>(bytes.size()));
    text.pokeText(0, bytes);
    keldovar::WriteFile(handle_, static_cast<int32_t>(bytes.size()),
                        static_cast<int16_t>(machine().dataSegment()),
                        static_cast<int16_t>(text.offset()));
    // The handle is closed first, so the temporary is complete and no longer open when commit()
    // gives it the final name.
    keldovar::CommitAndCloseFile(handle_);
    replacement.commit();
  }
  std::set<std::string> entries() {
    std::set<std::string> names;
    for (const fs::directory_entry& e : fs::directory_iterator(workDirectory()))
      names.insert(e.path().filename().string());
    return names;
  }
  int16_t handle_ = 0;
};

TEST_F(FileReplacementTest, DrawnNamesAreOfThePatternAndDiffer) {
  // At most four characters of the base name are kept, and the extension is dropped. A shorter
  // name such as AB is not padded, and the directory stays in front so that the temporary lands
  // beside its target.
  EXPECT_EQ(FileReplacement::TemporaryPattern("KELDOVAR.BMP"), "KELD????.$??");
  EXPECT_EQ(FileReplacement::TemporaryPattern("SUB\\AB.GET"), "SUB\\AB????.$??");
  std::set<std::string> drawn;
  const std::regex pattern("KELD[0-9A-Z]{4}\\.\\$[0-9A-Z]{2}");
  for (int i = 0; i < 1000; ++i) {
    const std::string name = FileReplacement::DrawTemporaryName("KELDOVAR.BMP");
    EXPECT_TRUE(std::regex_match(name, pattern)) << name;
    drawn.insert(name);
  }
  // With about 2.2 billion names, two equal ones among 1000 even draws are very unlikely, and the
  // bound still tolerates one repeat.
  EXPECT_GE(drawn.size(), 999u);  // of 36^6 names
}

// Whatever stands at a drawn name, a file, a link to a file outside or a dangling link, is a
// clash: the next name is drawn and nothing is written through a link.
TEST_F(FileReplacementTest, ALinkOrFileAtADrawnNameIsAClashNeverWrittenThrough) {
  // The target lies outside the working directory, so the test removes it itself at the end.
  const fs::path outside = workDirectory().parent_path() / "replacement-target";
  std::ofstream(outside) << "outside";
  fs::create_symlink(outside, workDirectory() / "SIGNAAAA.$AA");
  // A create that followed this link would make MISSING appear, which is checked below.
  fs::create_symlink("MISSING", workDirectory() / "SIGNBBBB.$BB");
  writeHostFile("SIGNCCCC.$CC", "another saver's");
  writeHostFile("SIGN.BMP", "older");
  {
    // The first three names clash in three different ways, so the fourth draw is the first that
    // can be created.
    FileReplacement replacement(
        "SIGN.BMP", CreatingThroughTheFileLayer(),
        Drawing({"SIGNAAAA.$AA", "SIGNBBBB.$BB", "SIGNCCCC.$CC", "SIGNDDDD.$DD"}));
    ASSERT_TRUE(replacement.created());
    EXPECT_EQ(replacement.temporaryName(), "SIGNDDDD.$DD");
    writeAndCommit(replacement, "the new sign");
  }
  EXPECT_EQ(readHostFile("SIGN.BMP"), "the new sign");
  // symlink_status looks at the entry itself, so a link left at the final name would fail here
  // even if it led to a regular file.
  EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(workDirectory() / "SIGN.BMP")));
  std::ifstream target(outside);
  EXPECT_EQ(std::string(std::istreambuf_iterator<char>(target), {}), "outside");
  EXPECT_FALSE(fs::exists(workDirectory() / "MISSING"));
  EXPECT_EQ(readHostFile("SIGNCCCC.$CC"), "another saver's");
  fs::remove(outside);
}

TEST_F(FileReplacementTest, ClashesGiveUpAfterTheirCountAndOtherFailuresAtOnce) {
  writeHostFile("TAKEN", "x");
  int creates = 0;
  // Wraps the real create to count attempts, which tells a retried clash from a failure that ends
  // at once.
  const auto counting = [&](const std::string& temporary) {
    ++creates;
    return CreatingThroughTheFileLayer()(temporary);
  };
  {
    FileReplacement replacement("SIGN.BMP", counting, Drawing({"TAKEN"}));
    EXPECT_FALSE(replacement.created());
    EXPECT_EQ(replacement.error(), pc::kDosErrorFileExists);
  }
  EXPECT_EQ(creates, FileReplacement::kDraws);
  creates = 0;
  {
    // A missing directory would fail for any other drawn name too, so one attempt is expected
    // instead of kDraws.
    FileReplacement replacement("SIGN.BMP", counting, Drawing({"NODIR\\X"}));
    EXPECT_FALSE(replacement.created());
    EXPECT_EQ(replacement.error(), 3);  // path not found
  }
  EXPECT_EQ(creates, 1);
  EXPECT_EQ(entries(), std::set<std::string>{"TAKEN"});
}

TEST_F(FileReplacementTest, AnUncommittedTemporaryIsRemoved) {
  {
    FileReplacement replacement("SIGN.BMP", CreatingThroughTheFileLayer(),
                                Drawing({"SIGNDDDD.$DD"}));
    ASSERT_TRUE(replacement.created());
    // Closing alone does not keep the file: it still exists here, and goes at the end of the block
    // because commit() was not called.
    keldovar::CloseFile(handle_);
    EXPECT_TRUE(hostFileExists("SIGNDDDD.$DD"));
  }
  EXPECT_TRUE(entries().empty());
}

// Of the files beside the name, only temporaries of its pattern older than a day go: not
// younger ones (a saver may be writing them), not files that only look alike.
TEST_F(FileReplacementTest, TemporariesOlderThanADayAreRemovedBeforeTheSave) {
  const std::vector<std::string> stale = {"SIGN0000.$00", "SIGNZZZZ.$ZZ", "SIGNOVAR.$99"};
  // The first name fits the pattern but stays young. The others are aged and miss it by lower-case
  // letters, an extension one character short, another extension or another prefix.
  const std::vector<std::string> kept = {"SIGN1234.$56", "SIGNabcd.$00", "SIGN0000.$0",
                                         "SIGN0000.BMP", "OTHER000.$00"};
  const auto dayAndAnHourAgo = fs::file_time_type::clock::now() - std::chrono::hours(25);
  for (const std::string& name : stale) writeHostFile(name, "stray");
  for (const std::string& name : kept) writeHostFile(name, "stray");
  for (const std::string& name : stale)
    fs::last_write_time(workDirectory() / name, dayAndAnHourAgo);
  // Starts at 1 so that the first kept name keeps its fresh time and is spared for its age alone.
  for (size_t i = 1; i < kept.size(); ++i)
    fs::last_write_time(workDirectory() / kept[i], dayAndAnHourAgo);
  for (int k = 0; k < 100; ++k) writeHostFile("SIGN" + std::to_string(1000 + k) + ".$AB", "young");
  {
    // No draw is passed here, so the default one picks a name among the hundred young temporaries.
    FileReplacement replacement("SIGN.BMP", CreatingThroughTheFileLayer());
    ASSERT_TRUE(replacement.created());
    writeAndCommit(replacement, "new");
  }
  const std::set<std::string> left = entries();
  for (const std::string& name : stale) EXPECT_FALSE(left.contains(name)) << name;
  for (const std::string& name : kept) EXPECT_TRUE(left.contains(name)) << name;
  // Five kept names, 100 young ones and the saved file make 106, so the new temporary must be gone
  // as well.
  EXPECT_EQ(left.size(), kept.size() + 100 + 1);  // and SIGN.BMP
  EXPECT_EQ(readHostFile("SIGN.BMP"), "new");
}

}  // namespace
