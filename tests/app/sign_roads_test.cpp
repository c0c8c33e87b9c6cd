// The same sign on every road and every card: the small, medium and large signs saved with
// Enter and with G on each built-in profile and on a card dump of each, compared with profile
// a's files byte for byte. Profile e, without a VESA BIOS, asks for a mode instead.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "machine/video/adapter_profile.h"
#include "machine/video/vesa_info.h"
#include "tests/support/card_dump_fixture.h"
#include "tests/support/process_runner.h"
#include "tests/support/scratch_directory.h"

namespace {

using testing_support::ProcessOptions;
using testing_support::ProcessResult;
using testing_support::RunProcess;

struct Sign {
  const char* name;
  int modeChoice;
  std::vector<std::string> lines;
};

std::vector<Sign> Signs() {
  std::vector<std::string> medium;
  for (int i = 1; i <= 20; ++i) {
    char head[16];
    std::snprintf(head, sizeof head, "LINE %02d ", i);
    medium.push_back(std::string(head) + std::string(60 - 8, '='));
  }
  // The largest 1024 x 768 box whose image array fits the far heap: 23 lines of 112 cells.
  return {{"small", 1, {"HELLO", "WORLD!"}},
          {"medium", 2, medium},
          {"large", 3, std::vector<std::string>(23, std::string(112, 'M'))}};
}

std::string Answers(const Sign& sign, const std::string& key) {
  std::string s =
      std::to_string(sign.modeChoice) + "\n" + std::to_string(sign.lines.size()) + "\n1,14\n";
  for (const std::string& l : sign.lines) s += l + "\n";
  return s + key;
}

// The dump that a dumping program run on this card would write: its 4F00h block ("VBE2"
// asked for), its mode list and each listed mode's 4F01h block.
std::string DumpOf(const pc::AdapterProfile& p) {
  const uint16_t listOffset = p.modeListInInfoBlock ? pc::vesa::kInfoReserved : 0x7100;
  pc::InfoBlock info = pc::ControllerBlock(
      p, {static_cast<uint16_t>(p.modeListInInfoBlock ? 0x2000 : 0xC000), listOffset});
  std::string modes = "modes";
  std::string blocks;
  for (size_t i = 0; i <= p.modes.size(); ++i) {
    const uint16_t number = i < p.modes.size() ? p.modes[i] : 0xFFFF;
    if (p.modeListInInfoBlock) {
      info[listOffset + 2 * i] = static_cast<uint8_t>(number);
      info[listOffset + 2 * i + 1] = static_cast<uint8_t>(number >> 8);
    }
    char text[8];
    std::snprintf(text, sizeof text, " %04X", number);
    modes += text;
    if (number == 0xFFFF) continue;
    const pc::ModeInfoBlock b = pc::ModeBlock(p, *p.findMode(number));
    blocks +=
        "4F01" + std::string(text) + " " + testing_support::HexBytes(b.data(), b.size()) + "\n";
  }
  return "vbe-dump 1\n4F00 " + testing_support::HexBytes(info.data(), info.size()) + "\n" + modes +
         "\n" + blocks;
}

class SignRoadsTest : public testing::Test {
 protected:
  std::filesystem::path directory_ = testing_support::FreshScratchDirectoryForCurrentTest();

  // The file the run saved (KELDOVAR.BMP for Enter, KELDOVAR.GET for G), removed after.
  std::string saved(const std::string& adapter, const Sign& sign, const std::string& key) {
    SCOPED_TRACE(adapter + ", " + sign.name + ", " + (key == "G" ? "G" : "Enter"));
    const std::filesystem::path file = directory_ / (key == "G" ? "KELDOVAR.GET" : "KELDOVAR.BMP");
    ProcessOptions options;
    options.directory = directory_;
    options.input = Answers(sign, key);
    options.environment = {"VORPEX_ADAPTER=" + adapter};
    const ProcessResult result = RunProcess({KELDOVAR_PATH}, options);
    EXPECT_EQ(result.status, 0) << result.err;
    std::ifstream in(file, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    std::filesystem::remove(file);
    return s.str();
  }
};

TEST_F(SignRoadsTest, EveryProfileAndItsDumpSaveProfileAsFiles) {
  std::vector<std::string> adapters;
  for (const pc::AdapterProfile& p : pc::BuiltInProfiles()) {
    if (p.name == "e") continue;
    adapters.push_back(p.name);
    const auto dump = directory_ / (p.name + ".dump");
    std::ofstream(dump, std::ios::binary) << DumpOf(p);
    adapters.push_back(dump.string());
  }
  for (const Sign& sign : Signs()) {
    for (const std::string key : {"\n", "G"}) {
      const std::string want = saved("a", sign, key);
      ASSERT_GT(want.size(), 1000u) << sign.name;
      for (const std::string& adapter : adapters)
        EXPECT_TRUE(saved(adapter, sign, key) == want)
            << adapter << ", " << sign.name << ", " << (key == "G" ? "G" : "Enter")
            << ": the file differs from profile a's";
    }
  }
}

TEST_F(SignRoadsTest, ACardWithoutVesaAsksForTheMode) {
  for (const Sign& sign : Signs()) {
    SCOPED_TRACE(sign.name);
    ProcessOptions options;
    options.directory = directory_;
    options.input = Answers(sign, "\n");  // the empty answer to the mode question stops
    options.environment = {"VORPEX_ADAPTER=e"};
    const ProcessResult result = RunProcess({KELDOVAR_PATH}, options);
    EXPECT_EQ(result.status, 1);
    EXPECT_NE(result.out.find("Couldn't find VESA mode giving resolution"), std::string::npos)
        << result.out;
    EXPECT_NE(result.err.find("Stopped: no video mode was given."), std::string::npos)
        << result.err;
    EXPECT_FALSE(std::filesystem::exists(directory_ / "KELDOVAR.BMP"));
  }
}

}  // namespace
