// The drawing and text operations through the script runner: arguments in their order, string
// arguments, out-arguments printed.
#include <gtest/gtest.h>

#include <sstream>

#include "host/string_terminal.h"
#include "tools/vorpex/script_runner.h"

namespace {

// Runs a script on a fresh string terminal and environment, expects status 0 and hands back the
// printed output for comparison. One test compares that output with fixed text, the other compares
// two spellings of an argument with each other. No screen or keyboard state passes from one call
// to the next.
std::string ScriptOutput(const std::string& text) {
  std::istringstream script(text);
  pc::StringTerminal host;
  pc::Environment environment;
  environment.set("VORPEX_MOUSE", "none");
  EXPECT_EQ(vorpex_tool::RunScript(script, host, environment), 0) << host.err();
  return host.out();
}

TEST(DrawTextScriptTest, DrawingAndTextOperationsRunFromAScript) {
  // The box in colour 9 is copied to columns 10 to 13. The bitmap taken from column 8 keeps that
  // offset of 2, so at 40 it shows in 42 to 45, in colour 7. FloodFill counts from the viewport,
  // so its 0 0 is pixel (20, 0) and it stops at column 22, while .pixels still reads whole-screen
  // columns. Keys are queued before the operation that reads them. AB alone would move the cursor
  // two columns; the comma takes it to 14.
  EXPECT_EQ(ScriptOutput("SetScreenMode 14 15 0 0\n"
                         "DrawLine 0 0 3 1 9 \"BF\" -1\n"
                         "CaptureImage 3 1 0 0 0x2000 0      # a 4 x 2 box into the far heap\n"
                         "PutImage 10 0 0x2000 0 \" pset \"\n"
                         "CaptureBitmap 8 0 16 0 0x2000 0x100\n"
                         "PutBitmap 40 0 7 0x2000 0x100 \"PSET\"\n"
                         "DrawCircle 30 0 0 5 0 0 1          # radius 0: twice the centre\n"
                         "SetViewport 20 0 22 1 4 0\n"
                         "FloodFill 0 0 6 -1\n"
                         ".pixels 8 0 16 1\n"
                         ".pixels 19 0 30 0\n"
                         ".pixels 40 0 48 0\n"
                         ".keys \"12.5\\x0A\"\n"
                         "InputNumber \"N\"\n"
                         ".keys \"abc\\x0A\"\n"
                         "InputLine \"?\"\n"
                         "PrintText \"AB,\"\n"
                         ".state cursorCol\n"),
            "0 0 9 9 9 9 0 0 0\n"
            "0 0 9 9 9 9 0 0 0\n"
            "0 6 6 6 0 0 0 0 0 0 0 5\n"
            "0 0 7 7 7 7 0 0 0\n"
            "InputNumber value=12.5\n"
            "abc\n"  // the console's copy of what DOS echoed
            "InputLine result=\"abc\"\n"
            ".state cursorCol=14\n");
}

// Two ways of writing the same argument draw the same pixels, and the drawing is not empty.
TEST(DrawTextScriptTest, TextAndBitPatternsDrawAsTheirCodePageAndSignedForms) {
  // As a signed 16-bit number F0F0h is 61680 - 65536 = -3856, and FFFFh is -1.
  const std::pair<const char*, const char*> sameDrawing[] = {
      {"PrintText \"\xC3\xA9\"", "PrintText \"\\x82\""},  // é is 82h in code page 437
      {"PrintText \"Gr\xC3\xBC\xC3\x9F\xC3\xA9\"", "PrintText \"Gr\\x81\\xE1\\x82\""},
      {"DrawLine 0 0 99 0 15 \"\" 0xF0F0", "DrawLine 0 0 99 0 15 \"\" -3856"},
      {"DrawLine 0 0 99 0 15 \"\" 0xFFFF", "DrawLine 0 0 99 0 15 \"\" -1"},
  };
  for (const auto& [written, meant] : sameDrawing) {
    const auto drawn = [](const std::string& line) {
      return ScriptOutput("SetScreenMode 14 15 0 0\n" + line + "\n.pixels 0 0 39 15\n");
    };
    const std::string got = drawn(written);
    EXPECT_EQ(got, drawn(meant)) << written;
    // Two blank screens would compare equal, so colour 15 must turn up among the pixels.
    EXPECT_NE(got.find("15"), std::string::npos) << written << " drew nothing";
  }
}

}  // namespace
