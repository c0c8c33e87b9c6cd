#include <gmock/gmock.h>

#include <string>

#include "graphics/display/graphics_state.h"
#include "graphics/display/pixels.h"
#include "graphics/display/text_cursor.h"
#include "graphics/draw/lines.h"
#include "graphics/text/text_output.h"
#include "tests/text/text_fixture.h"

namespace {

using testing_support::Access;
using testing_support::SamePixels;
using testing_support::ScreenPixels;
using testing_support::SolidBlock;
using vorpex::PrintText;

struct Cursor {
  float row, column;
  friend bool operator==(const Cursor&, const Cursor&) = default;
  friend std::ostream& operator<<(std::ostream& os, const Cursor& c) {
    return os << "(" << c.row << ", " << c.column << ")";
  }
};

class PrintTextTest : public testing_support::TextTest, public testing::WithParamInterface<Access> {
 protected:
  void SetUp() override {
    enterMode(GetParam());
    gs().drawColor = 14;
  }
  void moveTo(Cursor c) { vorpex::SetTextCursor(c.row, c.column); }
  Cursor cursor() {
    Cursor c{};
    vorpex::GetTextCursor(c.row, c.column);
    return c;
  }
};

TEST_P(PrintTextTest, FinalCharacterDecidesWhereTheCursorGoes) {
  struct Case {
    const char* text;
    Cursor from;
    const char* drawn;  // the cells drawn from `from`
    Cursor after;
  };
  const Case cases[] = {
      {"ABC;", {5, 2}, "ABC", {5, 5}},  {"ABC", {5, 2}, "ABC", {6, 1}},
      {"ABC,", {5, 1}, "ABC", {5, 14}}, {",", {5, 14}, "", {5, 28}},
      {"a,b", {5, 1}, "a,b", {6, 1}},   {";", {5, 7}, "", {5, 7}},
      {" ;", {5, 7}, " ", {5, 8}},      {"", {5, 7}, " ", {6, 1}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string("\"") + c.text + "\"");
    vorpex::DrawLine(0, 0, 639, 200, 9, "BF", -1);  // cells a blank must overwrite with 0
    moveTo(c.from);
    PrintText(c.text);
    expectCells(static_cast<int>(c.from.row), static_cast<int>(c.from.column), c.drawn, 14);
    const int next =
        static_cast<int>(c.from.column) + static_cast<int>(std::string(c.drawn).size());
    EXPECT_TRUE(SamePixels(screenCell(static_cast<int>(c.from.row), next), SolidBlock(8, 16, 9)))
        << "nothing drawn after the text";
    EXPECT_EQ(cursor(), c.after);
  }
}

TEST_P(PrintTextTest, TheEightiethCharacterEndsTheRow) {
  moveTo({3, 80});
  PrintText("AB;");
  expectCells(3, 80, "A", 14);
  expectCells(4, 1, "B", 14);
  EXPECT_EQ(cursor(), (Cursor{4, 2}));
}

TEST_P(PrintTextTest, ControlCodesAreGlyphsDirectlyAndActionsThroughTheBios) {
  moveTo({2, 1});
  PrintText("A\rB;");
  if (GetParam() == Access::kDirect) {
    expectCells(2, 1, "A\rB", 14);
    EXPECT_EQ(cursor(), (Cursor{2, 4}));
  } else {
    expectCells(2, 1, "B", 14);  // the carriage return put B over A
    EXPECT_EQ(cursor(), (Cursor{2, 2}));
  }
}

INSTANTIATE_TEST_SUITE_P(Access, PrintTextTest, testing::Values(Access::kDirect, Access::kBios),
                         [](const auto& info) { return testing_support::AccessName(info.param); });

class DirectTextTest : public testing_support::TextTest {};

TEST_F(DirectTextTest, LineEndOnTheBottomRowStaysThereWithoutScrolling) {
  enterMode();
  gs().drawColor = 14;
  gs().cursorRow = 30;  // 480 / 16 rows
  gs().cursorCol = 1;
  PrintText("X");
  EXPECT_EQ(gs().cursorRow, 30);
  EXPECT_EQ(gs().cursorCol, 1);
  PrintText("Y;");
  expectCells(30, 1, "Y", 14);
  expectCells(29, 1, " ", 0);  // nothing moved up

  gs().cursorCol = 80;  // running past the last cell of the bottom row also stays on it
  PrintText("AB;");
  expectCells(30, 80, "A", 14);
  expectCells(30, 1, "B", 14);
  EXPECT_EQ(gs().cursorRow, 30);
}

TEST_F(DirectTextTest, ThirtyEightRowsOf16OnSixHundredLinesClampTheLastRow) {
  enterMode(Access::kDirect, 16);  // 800 x 600: 37.5 rows, rounded to 38
  gs().drawColor = 14;
  gs().cursorRow = 38;
  gs().cursorCol = 1;
  PrintText("W");
  EXPECT_EQ(gs().cursorRow, 38);
  // The cell starts at y = 592; its rows 8 to 15 are clamped onto y = 599, the last one wins.
  auto expected = glyphCell('W', 14);
  auto onScreen = ScreenPixels(0, 592, 8, 8);
  for (int x = 0; x < 8; ++x) {
    for (int y = 0; y < 7; ++y) EXPECT_EQ(onScreen.at(x, y), expected.at(x, y)) << x << ", " << y;
    EXPECT_EQ(onScreen.at(x, 7), expected.at(x, 15)) << x;
  }
}

TEST_F(DirectTextTest, InkIsTheLowByteOfDrawColorAndTheFontComesFromVector43) {
  enterMode();
  gs().drawColor = 300;
  gs().cursorRow = 1;
  gs().cursorCol = 1;
  PrintText("H;");
  expectCells(1, 1, "H", 44);
  // Vector 43h moved to a font of our own: a glyph that is a single dot at its top left.
  pc::Memory& m = machine().memory();
  const uint32_t font = 0x30000;
  m.write8(font + 'H' * 16, 0x80);
  m.write16(0x43 * 4, 0x0000);
  m.write16(0x43 * 4 + 2, 0x3000);
  PrintText("H;");
  auto dot = SolidBlock(8, 16, 0);
  dot.at(0, 0) = 44;
  EXPECT_TRUE(SamePixels(screenCell(1, 2), dot));
}

TEST_F(DirectTextTest, GlyphsAcrossABankEdgeMoveTheWindowGlyphByGlyph) {
  enterMode();
  gs().drawColor = 14;
  vorpex::SetPixel(0, 0, 0);  // the window at bank 0
  startTrace();
  gs().cursorRow = 7;  // pixel rows 96-111; bank 1 begins in row 102, at column 256
  gs().cursorCol = 1;
  PrintText("ABC;");
  gs().cursorRow = 1;  // in bank 0 alone
  gs().cursorCol = 1;
  PrintText("DE;");
  expectCells(7, 1, "ABC", 14);
  expectCells(1, 1, "DE", 14);
  std::vector<uint16_t> moves;  // the bank of each window move, in order
  for (const auto& r : machine().trace().records())
    if (r.number == 0x10 && r.in.AX == 0x4F05) moves.push_back(r.in.DX);
  EXPECT_THAT(moves, testing::ElementsAre(1, 0, 1, 0, 1, 0));
}

class BiosTextTest : public testing_support::TextTest {};

TEST_F(BiosTextTest, WritesTheStringWithCarriageReturnAndLineFeedThroughTheBios) {
  enterMode(Access::kBios);
  gs().drawColor = 14;
  vorpex::SetTextCursor(3, 5);
  startTrace();
  PrintText("Hi");
  const auto& records = machine().trace().records();
  ASSERT_EQ(records.size(), 2u);
  EXPECT_EQ(records[0].in.AX, 0x0300);  // read the cursor of page 0
  EXPECT_EQ(records[0].in.BX, 0x0000);
  const auto& write = records[1].in;
  EXPECT_EQ(write.AX, 0x1301);
  EXPECT_EQ(write.BX, 0x000E);  // page 0, colour 14
  EXPECT_EQ(write.CX, 4);       // "Hi" and CR LF
  EXPECT_EQ(write.DX, 0x0204);  // the cursor read before
  EXPECT_THAT(peekBytes(pc::Linear(write.ES, write.BP), 4), testing::ElementsAre('H', 'i', 13, 10));
  expectCells(3, 5, "Hi", 14);
}

TEST_F(BiosTextTest, TabStopIsSetThroughTheBiosCursor) {
  enterMode(Access::kBios);
  vorpex::SetTextCursor(3, 1);
  startTrace();
  PrintText("ABC,");
  const auto& records = machine().trace().records();
  ASSERT_EQ(records.size(), 4u);  // read, write 3 characters, read, set
  EXPECT_EQ(records[1].in.CX, 3);
  EXPECT_EQ(records[3].in.AX, 0x0200);
  EXPECT_EQ(records[3].in.DX, 0x020D);  // row 2, column 13 counted from 0
}

TEST_F(BiosTextTest, TheBiosScrollsAtTheBottomRow) {
  enterMode(Access::kBios);
  gs().drawColor = 14;
  vorpex::SetTextCursor(30, 1);
  PrintText("Z");
  float row = 0, column = 0;
  vorpex::GetTextCursor(row, column);
  EXPECT_EQ(row, 30);
  EXPECT_EQ(column, 1);
  expectCells(29, 1, "Z", 14);  // moved up with the scroll
}

}  // namespace
