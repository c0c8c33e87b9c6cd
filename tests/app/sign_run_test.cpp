// The sign run in-process, looked at while it waits for its key.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>

#include "app/keldovar.h"
#include "graphics/display/pixels.h"
#include "host/string_terminal.h"
#include "tests/app/bmp_file.h"
#include "tests/support/machine_fixture.h"
#include "tests/support/test_terminal.h"

namespace {

using testing_support::Glyph;
using testing_support::MachineTest;

// A terminal that runs a look at the machine when the program reads the last input byte.
class WatchingTerminal : public pc::StringTerminal {
 public:
  WatchingTerminal(const std::string& input, std::function<void()> atLastByte)
      : pc::StringTerminal(input), remaining_(input.size()), atLastByte_(std::move(atLastByte)) {}
  int readByte(bool wait) override {
    if (remaining_ == 1) atLastByte_();
    if (remaining_ > 0) --remaining_;
    return pc::StringTerminal::readByte(wait);
  }

 private:
  size_t remaining_;
  std::function<void()> atLastByte_;
};

using SignRunTest = MachineTest;

// On 640 x 480 the 64 x 64 box leaves room: the prompt is on row 30 in colour 15, and the box
// shows the sign while the program waits.
TEST_F(SignRunTest, ThePromptIsOnTheBottomRowWhileTheKeyIsAwaited) {
  std::vector<uint8_t> screen;
  const int width = 640, top = 464, rows = 16;
  const std::string input = "1\n2\n1,14\nHELLO\nWORLD!\n\n";
  WatchingTerminal terminal(input, [&] {
    for (int y = 0; y < 480; ++y)
      for (int x = 0; x < width; ++x)
        screen.push_back(static_cast<uint8_t>(vorpex::ReadBankedPixel(x, y)));
  });
  pc::HostServices host;
  host.terminal = &terminal;
  host.currentDirectory = workDirectory();
  pc::Machine machine(std::move(host));
  ASSERT_EQ(keldovar::Run(machine), 0) << terminal.err();
  ASSERT_EQ(screen.size(), 640u * 480u);

  // The font the mode uses, from a machine of the same kind.
  pc::Machine fontMachine(pc::HostServices{&terminal, {}, workDirectory()});
  pc::MachineBinding binding(fontMachine);
  const std::vector<Glyph> font = testing_support::ModeFont(14);

  const std::string prompt = "Press any key but 'G' to save as BMP.";
  size_t wrong = 0, ink = 0;
  for (int y = top; y < top + rows; ++y)
    for (int x = 0; x < width; ++x) {
      const size_t cell = static_cast<size_t>(x / 8);
      const bool set = cell < prompt.size() &&
                       (font[static_cast<uint8_t>(prompt[cell])][y - top] & (0x80 >> (x % 8)));
      ink += set;
      wrong += screen[static_cast<size_t>(y) * width + x] != (set ? 15 : 0);
    }
  EXPECT_GT(ink, 0u);
  EXPECT_EQ(wrong, 0u);
  // The sign itself: the box as the rules draw it.
  const std::vector<uint8_t> sign =
      testing_support::ExpectedSign({"HELLO", "WORLD!"}, 64, 64, 1, 14, font);
  size_t signWrong = 0;
  for (int y = 0; y < 64; ++y)
    for (int x = 0; x < 64; ++x)
      signWrong += screen[static_cast<size_t>(y) * width + x] != sign[y * 64 + x];
  EXPECT_EQ(signWrong, 0u);
}

}  // namespace

// A string terminal that says it is an interactive terminal.
class InteractiveTerminal : public pc::StringTerminal {
 public:
  using pc::StringTerminal::StringTerminal;
  bool inputIsTerminal() const override { return true; }
};

TEST_F(SignRunTest, OnATerminalTheWaitForTheKeyIsAnnouncedOnStderr) {
  InteractiveTerminal terminal("1\n1\n1,14\nHI\nx");
  pc::HostServices host;
  host.terminal = &terminal;
  host.currentDirectory = workDirectory();
  pc::Machine machine(std::move(host));
  ASSERT_EQ(keldovar::Run(machine), 0) << terminal.err();
  EXPECT_EQ(terminal.err(),
            "keldovar: the sign is ready: G saves it as KELDOVAR.GET, any other key as .BMP\n");
  EXPECT_EQ(terminal.out().find("press G"), std::string::npos);
  EXPECT_TRUE(std::filesystem::exists(workDirectory() / "KELDOVAR.BMP"));
}

// What was saved is told on stderr when stderr is a terminal, and only then.
TEST_F(SignRunTest, TheSavedFileIsToldOnAnErrorTerminal) {
  const struct {
    const char* key;
    bool errorIsTerminal;
    const char* told;  // null: no such line
  } cases[] = {
      {"\n", true, "keldovar: saved KELDOVAR.BMP: 64 x 64 pixels, 256 colours\n"},
      {"g", true,
       "keldovar: saved KELDOVAR.GET: 64 x 64 pixels, 256 colours (an image array; "
       "vorpex-convert turns it into a PNG)\n"},
      {"\n", false, nullptr},
  };
  for (const auto& c : cases) {
    testing_support::TestTerminal tty(std::string("1\n2\n1,14\nHELLO\nWORLD!\n") + c.key);
    tty.setErrorIsTerminal(c.errorIsTerminal);
    pc::HostServices host;
    host.terminal = &tty;
    host.currentDirectory = workDirectory();
    pc::Machine machine(std::move(host));
    ASSERT_EQ(keldovar::Run(machine), 0) << tty.err();
    if (c.told)
      EXPECT_THAT(tty.err(), testing::HasSubstr(c.told));
    else
      EXPECT_THAT(tty.err(), testing::Not(testing::HasSubstr("saved")));
  }
}
