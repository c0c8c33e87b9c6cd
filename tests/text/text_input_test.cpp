#include <gmock/gmock.h>

#include <string>

#include "graphics/display/graphics_state.h"
#include "graphics/text/text_input.h"
#include "machine/keyboard/keyboard.h"
#include "tests/text/text_fixture.h"

namespace {

using testing_support::SamePixels;
using testing_support::SolidBlock;

class TextInputTest : public testing_support::TextTest {
 protected:
  void SetUp() override {
    enterMode();
    gs().drawColor = 14;
  }
  void type(const std::string& keys) { machine().keyboard().queueKeys(keys); }
};

TEST_F(TextInputTest, InputLineReturnsTheCharactersTypedBeforeEnter) {
  struct Case {
    std::string keys, result;
  };
  const Case cases[] = {
      {"hello\r", "hello"},
      {"\r", ""},
      {std::string(300, 'x') + "\r", std::string(254, 'x')},  // DOS takes no more than 254
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.keys.size());
    type(c.keys);
    std::string result = "old";
    vorpex::InputLine("Name", result);
    EXPECT_EQ(result, c.result);
  }
}

TEST_F(TextInputTest, InputLinePromptStaysOnItsLine) {
  gs().cursorRow = 2;
  gs().cursorCol = 1;
  type("ok\r");
  std::string result;
  vorpex::InputLine("Go", result);
  expectCells(2, 1, "Go", 14);
  EXPECT_EQ(gs().cursorRow, 2);
  EXPECT_EQ(gs().cursorCol, 3);
}

TEST_F(TextInputTest, InputNumberFiltersKeys) {
  struct Case {
    std::string keys;
    float value;
  };
  const Case cases[] = {
      {"1.5\r", 1.5f},
      {".5\r", 0.5f},
      {"\r", 0},
      {"1..5\r", 1.5f},  // a second "." is refused
      {"2E3\r", 2000},
      {"2e3\r", 2000},
      {"1-2\r", 1},  // signs are taken, the number stops at the "-"
      {"-+3\r", 0},
      {"-3\r", -3},
      {"E5\r", 5},         // "E" first is refused
      {".E5\r", 0.5f},     // "E" right after a lone "." is refused
      {"1E2E3\r", 1e23f},  // a second "E" is refused
      {"1E.5\r", 1e5f},    // "." after "E" is refused
      {"1.\b.5\r", 1.5f},  // backspace over "." allows a new one
      {"1E\bE2\r", 100},   // backspace over "E" allows a new one
      {"\b\b7\r", 7},      // backspace with nothing typed does nothing
      {"1a x\t\x1b"
       "2\r",
       12},                                     // letters, space, Tab and Esc are ignored
      {std::string("1\0\x35", 3) + "2\r", 12},  // so is an extended key
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::PrintToString(c.keys));
    gs().cursorRow = 3;
    gs().cursorCol = 1;
    type(c.keys);
    float value = -99;
    vorpex::InputNumber("N", value);
    EXPECT_EQ(value, c.value);
    EXPECT_EQ(gs().cursorRow, 4);
    EXPECT_EQ(gs().cursorCol, 1);
  }
}

TEST_F(TextInputTest, InputNumberEchoesAcceptedKeysAndBackspaceBlanksTheLastOne) {
  gs().cursorRow = 5;
  gs().cursorCol = 1;
  type("4x2\b3\r");
  float value = 0;
  vorpex::InputNumber("?", value);
  EXPECT_EQ(value, 43);
  expectCells(5, 1, "?43", 14);
  EXPECT_TRUE(SamePixels(screenCell(5, 4), SolidBlock(8, 16, 0)));
}

}  // namespace
