/*
 * Checks how PcKeyOfBrowserKey turns a browser's key name and Ctrl state into the bytes a PC
 * program reads. One table runs through named keys, plain characters and Ctrl combinations, and an
 * empty result stands for a key that types nothing.
 */
#include "frontend/browser_keys.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// A zero byte, then the scan code. The braces build it byte by byte, since a literal starting with
// a zero would convert to an empty string.
std::string Extended(int scanCode) {
  return std::string{'\0', static_cast<char>(scanCode)};
}

TEST(BrowserKeysTest, NamedKeysCharactersAndCtrlLettersBecomePcKeys) {
  struct Case {
    const char* key;
    bool ctrl;
    std::string want;
  };
  for (const Case& c : {
           Case{"Enter", false, "\r"},
           Case{"Backspace", false, "\b"},
           Case{"Tab", false, "\t"},
           Case{"Escape", false, "\x1b"},
           Case{"ArrowUp", false, Extended(72)},
           Case{"ArrowDown", false, Extended(80)},
           Case{"ArrowLeft", false, Extended(75)},
           Case{"ArrowRight", false, Extended(77)},
           Case{"Home", false, Extended(71)},
           Case{"End", false, Extended(79)},
           Case{"PageUp", false, Extended(73)},
           Case{"PageDown", false, Extended(81)},
           Case{"Insert", false, Extended(82)},
           Case{"Delete", false, Extended(83)},
           Case{"F1", false, Extended(59)},
           Case{"F10", false, Extended(68)},
           Case{"F11", false, Extended(133)},
           Case{"F12", false, Extended(134)},
           Case{"g", false, "g"},
           Case{"G", false, "G"},
           Case{" ", false, " "},
           Case{"\xc3\xa9", false, "\x82"},   // é
           Case{"\xe2\x82\xac", false, "?"},  // € is not in the code page
           Case{"c", true, "\x03"},
           Case{"Z", true, "\x1a"},
           Case{"1", true, ""},
           Case{"Shift", false, ""},
           Case{"F13", false, ""},
           Case{"", false, ""},
       }) {
    // Ctrl ignores the letter's case: c is letter 3 and gives 03h, Z is letter 26 and gives 1Ah.
    EXPECT_EQ(pc::PcKeyOfBrowserKey(c.key, c.ctrl), c.want) << c.key << " ctrl " << c.ctrl;
  }
}

}  // namespace
