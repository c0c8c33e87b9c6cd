/*
 * Exercises the text services of the video BIOS: cursor, character, teletype and string calls.
 * TextTest drives them in mode 03h and checks the character and attribute bytes at B800h.
 * GraphicsTextTest reuses its cursor helpers in graphics modes, where text exists only as pixels,
 * and compares each cell with the glyph that vector 43h leads to. Positions travel as one word,
 * row in the high byte and column in the low byte, so 0x040A is row 4, column 10.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/video/video_fixture.h"

namespace {

using video_test::VideoTest;

class TextTest : public VideoTest {
 protected:
  // Character and attribute of a text cell of page 0 in mode 03h, straight from B800h.
  std::pair<char, uint8_t> cell(int row, int column, int page = 0) {
    // Pages start 4096 bytes apart though 80 x 25 cells fill only 4000. Row 3, column 1 of page 0
    // is at (3 * 80 + 1) * 2 = 482.
    const auto at = static_cast<uint16_t>(page * 4096 + (row * 80 + column) * 2);
    return {static_cast<char>(memory().read8(0xB800, at)), memory().read8(0xB800, at + 1)};
  }
  std::string rowText(int row, int from, int count) {
    std::string s;
    for (int c = from; c < from + count; ++c) s += cell(row, c).first;
    return s;
  }
  void setCursor(uint8_t page, uint8_t row, uint8_t column) {
    int10(0x0200, static_cast<uint16_t>(page << 8), 0, static_cast<uint16_t>(row << 8 | column));
  }
  uint16_t cursorOf(uint8_t page) { return int10(0x0300, static_cast<uint16_t>(page << 8)).DX; }
  void teletype(const std::string& s) {
    // The inner cast matters where char is signed: a code from 80h up would otherwise extend its
    // sign into AH and change the function number.
    for (char ch : s) int10(static_cast<uint16_t>(0x0E00 | static_cast<uint8_t>(ch)));
  }
  // Copies the text to the shared buffer and calls 13h with ES:BP pointing there. Bit 0 of AL
  // moves the cursor, bit 1 says the text holds character and attribute pairs.
  void writeString(const std::string& s, uint8_t row, uint8_t column, uint8_t attribute,
                   uint8_t al = 1) {
    for (size_t i = 0; i < s.size(); ++i)
      memory().write8(dataSegment(), static_cast<uint16_t>(kBufferOffset + i), s[i]);
    // CX counts characters, not bytes: four bytes of pairs are a length of 2.
    const auto length = static_cast<uint16_t>(al & 2 ? s.size() / 2 : s.size());
    int10(static_cast<uint16_t>(0x1300 | al), attribute, length,
          static_cast<uint16_t>(row << 8 | column), dataSegment(), 0, kBufferOffset);
  }
};

TEST_F(TextTest, CursorsArePerPageAndShapeIsKept) {
  setCursor(0, 4, 10);
  setCursor(3, 20, 70);
  EXPECT_EQ(cursorOf(0), 0x040A);
  EXPECT_EQ(cursorOf(3), 0x1446);
  // The BIOS data area holds one word per page, so page 3 is 6 bytes in.
  EXPECT_EQ(bda16(pc::kBdaCursorPositions + 6), 0x1446);
  int10(0x0100, 0, 0x0D0E);
  EXPECT_EQ(int10(0x0300).CX, 0x0D0E);
  EXPECT_EQ(bda16(pc::kBdaCursorShape), 0x0D0E);
}

TEST_F(TextTest, WriteCharacterRepeatsAlongTheRowsAndLeavesTheCursor) {
  setCursor(0, 2, 78);
  // Three characters from column 78 fill columns 78 and 79 and go on at column 0 of row 3; the
  // cell after them must stay blank.
  int10(0x0900 | 'A', 0x1E, 3);
  EXPECT_EQ(cell(2, 78), std::make_pair('A', uint8_t{0x1E}));
  EXPECT_EQ(cell(2, 79), std::make_pair('A', uint8_t{0x1E}));
  EXPECT_EQ(cell(3, 0), std::make_pair('A', uint8_t{0x1E}));
  EXPECT_EQ(cell(3, 1), std::make_pair(' ', uint8_t{0x07}));
  EXPECT_EQ(cursorOf(0), 0x024E);
  int10(0x0A00 | 'b', 0x70, 1);  // 0Ah keeps the attribute
  EXPECT_EQ(cell(2, 78), std::make_pair('b', uint8_t{0x1E}));
  // 08h answers the attribute in AH and the character in AL for the cell under the cursor.
  const auto r = int10(0x0800);
  EXPECT_EQ(r.AX, 0x1E00 | 'b');
}

TEST_F(TextTest, PagesHoldTheirOwnCells) {
  setCursor(2, 0, 0);
  int10(0x0900 | 'Z', 0x0200 | 0x4F, 1);
  EXPECT_EQ(cell(0, 0, 2), std::make_pair('Z', uint8_t{0x4F}));
  EXPECT_EQ(cell(0, 0, 0).first, ' ');
  EXPECT_EQ(int10(0x0800, 0x0200).AX, 0x4F00 | 'Z');
}

TEST_F(TextTest, TeletypeWrapsActsOnControlsAndScrollsAtTheBottom) {
  int bells = 0;
  video().setBellHandler([&bells] { ++bells; });
  setCursor(0, 0, 0);
  // The backspace only moves the cursor, so C replaces B. The bell neither prints nor moves, which
  // leaves the cursor at row 1, column 1.
  teletype("AB\bC\r\nX\a");
  EXPECT_EQ(rowText(0, 0, 3), "AC ");
  EXPECT_EQ(rowText(1, 0, 2), "X ");
  EXPECT_EQ(bells, 1);
  EXPECT_EQ(cursorOf(0), 0x0101);

  setCursor(0, 24, 79);
  teletype("Y");  // the last cell: wraps and scrolls everything up by one row
  EXPECT_EQ(rowText(0, 0, 2), "X ");
  EXPECT_EQ(cell(23, 79).first, 'Y');
  EXPECT_EQ(rowText(24, 0, 80), std::string(80, ' '));
  EXPECT_EQ(cursorOf(0), 0x1800);
  // Each line feed in the bottom row scrolls once, which takes Y from row 23 to row 21.
  teletype("\n\n");
  EXPECT_EQ(cell(21, 79).first, 'Y');
  EXPECT_EQ(cursorOf(0), 0x1800);
}

TEST_F(TextTest, WriteStringUsesTheAttributeAndMovesTheCursorWhenAsked) {
  // The carriage return goes to column 0, not to the column where the string began, so YOU starts
  // at the left edge.
  writeString("HI\r\nYOU", 5, 3, 0x1F);
  EXPECT_EQ(rowText(5, 3, 2), "HI");
  EXPECT_EQ(cell(5, 3).second, 0x1F);
  EXPECT_EQ(rowText(6, 0, 3), "YOU");
  EXPECT_EQ(cell(6, 2).second, 0x1F);
  EXPECT_EQ(cursorOf(0), 0x0603);

  writeString("no", 10, 10, 0x2E, 0);  // AL = 0: cursor stays
  EXPECT_EQ(rowText(10, 10, 2), "no");
  EXPECT_EQ(cursorOf(0), 0x0603);

  // A hex escape takes in every hex digit that follows it. The q ends the first one; a letter from
  // a to f there would become part of the number.
  writeString("p\x31q\x32", 11, 0, 0, 3);  // character and attribute pairs
  EXPECT_EQ(cell(11, 0), std::make_pair('p', uint8_t{0x31}));
  EXPECT_EQ(cell(11, 1), std::make_pair('q', uint8_t{0x32}));
  EXPECT_EQ(cursorOf(0), 0x0B02);
}

TEST_F(TextTest, WriteStringScrollsAtTheBottom) {
  writeString("top", 0, 0, 0x07);
  // The line feed in row 24 scrolls END up to row 23 and leaves the cursor in an empty bottom row.
  writeString("END\r\n", 24, 0, 0x07);
  EXPECT_EQ(rowText(23, 0, 3), "END");
  EXPECT_EQ(rowText(24, 0, 3), "   ");
  EXPECT_EQ(cursorOf(0), 0x1800);
}

TEST_F(TextTest, UnknownFunctionsLeaveEveryRegisterAlone) {
  for (uint16_t ax : {0x0400, 0x0700, 0x1B00, 0x2000, 0x7F00, 0xFF12}) {
    pc::RegisterSet r;
    r.AX = ax;
    r.BX = 0x1234;
    r.CX = 0x5678;
    r.DX = 0x9ABC;
    r.DI = 0x0102;
    r.FLAGS = 0x0001;
    // Copied before the call, since the interrupt works on r itself. The comparison takes in
    // FLAGS, so the carry set above must survive too.
    pc::RegisterSet before = r;
    machine().interrupt(0x10, r);
    EXPECT_EQ(r, before) << std::hex << ax;
  }
}

class GraphicsTextTest : public TextTest {
 protected:
  // The glyph rows of a character, read as the library reads them: vector 43h and 0040:0085.
  std::vector<uint8_t> fontGlyph(uint8_t character) {
    // Height and vector are read on every call, so the result follows the current mode; set the
    // mode first.
    const uint16_t height = bda16(pc::kBdaCharHeight);
    const uint16_t off = memory().read16(0x43 * 4), seg = memory().read16(0x43 * 4 + 2);
    std::vector<uint8_t> rows(height);
    for (uint16_t r = 0; r < height; ++r)
      rows[r] = memory().read8(seg, static_cast<uint16_t>(off + character * height + r));
    return rows;
  }
  uint8_t pixel(uint16_t x, uint16_t y, uint8_t page = 0) {
    return static_cast<uint8_t>(int10(0x0D00, static_cast<uint16_t>(page << 8), x, y).AX);
  }
  // Counts the pixels of the cell that differ from the glyph drawn in ink on background 0.
  int cellDifferences(uint8_t row, uint8_t column, uint8_t character, uint8_t ink,
                      uint8_t page = 0) {
    // Row 1, column 2 with a 16-row font covers x 16 to 23 and y 16 to 31. A result of 0 is an
    // exact match, and asking for a space with its blank glyph checks that the cell is empty.
    const auto g = fontGlyph(character);
    int differ = 0;
    for (size_t r = 0; r < g.size(); ++r) {
      for (int b = 0; b < 8; ++b) {
        const uint8_t want = (g[r] >> (7 - b)) & 1 ? ink : 0;
        differ += pixel(static_cast<uint16_t>(column * 8 + b),
                        static_cast<uint16_t>(row * g.size() + r), page) != want;
      }
    }
    return differ;
  }
  void teletypeIn(const std::string& s, uint8_t colour) {
    for (char ch : s) int10(static_cast<uint16_t>(0x0E00 | static_cast<uint8_t>(ch)), colour);
  }
};

TEST_F(GraphicsTextTest, GlyphsAreDrawnFromTheRomFontAndReadBack) {
  for (uint16_t mode : {0x13, 0x12, 0x101}) {
    SCOPED_TRACE(mode);
    if (mode < 0x100) {
      int10(mode);
    } else {
      ASSERT_EQ(int10(0x4F02, mode).AX, 0x004F);
    }
    setCursor(0, 1, 2);
    teletypeIn("Hi", 5);
    EXPECT_EQ(cellDifferences(1, 2, 'H', 5), 0);
    EXPECT_EQ(cellDifferences(1, 3, 'i', 5), 0);
    EXPECT_EQ(cursorOf(0), 0x0104);
    setCursor(0, 1, 3);
    EXPECT_EQ(int10(0x0800).AX, 0x0500 | 'i');
    setCursor(0, 1, 4);
    // Only AL is compared, as a blank cell has no ink to give a colour.
    EXPECT_EQ(int10(0x0800).AX & 0xFF, ' ');  // a blank cell reads as a space
    int10(0x0900 | 0xDB, 0x09, 2);            // 09h: two full blocks, cursor stays
    // x = 32 is the left edge of the first block and x = 47 the right edge of the second, so both
    // blocks are covered.
    EXPECT_EQ(pixel(4 * 8, bda16(pc::kBdaCharHeight) + 3), 9);
    EXPECT_EQ(pixel(5 * 8 + 7, bda16(pc::kBdaCharHeight) + 3), 9);
    EXPECT_EQ(int10(0x0800).AX, 0x0900 | 0xDB);
    // A cell that matches no glyph reads as 0.
    int10(0x0C07, 0, 6 * 8 + 3, bda16(pc::kBdaCharHeight) + 1);
    // Column 6 spans x 48 to 55, so the lone pixel at x = 51 falls inside it.
    setCursor(0, 1, 6);
    EXPECT_EQ(int10(0x0800).AX & 0xFF, 0);
  }
}

TEST_F(GraphicsTextTest, TeletypeScrollsThePixelsUpOneTextRow) {
  int10(0x0013);
  const uint8_t rows = static_cast<uint8_t>(bda8(pc::kBdaRowsMinusOne) + 1);
  setCursor(0, static_cast<uint8_t>(rows - 1), 0);
  teletypeIn("Q", 3);
  // The line feed in the last row pushes Q up one row and must leave the row below it empty.
  teletypeIn("\r\n", 3);
  EXPECT_EQ(cellDifferences(static_cast<uint8_t>(rows - 2), 0, 'Q', 3), 0);
  EXPECT_EQ(cellDifferences(static_cast<uint8_t>(rows - 1), 0, ' ', 3), 0);
  EXPECT_EQ(cursorOf(0), (rows - 1) << 8);
}

TEST_F(GraphicsTextTest, WriteStringDrawsInTheColourOfBlOnThePageOfBh) {
  ASSERT_EQ(int10(0x4F02, 0x103).AX, 0x004F);
  const std::string text = "OK\r\n!";
  for (size_t i = 0; i < text.size(); ++i)
    memory().write8(dataSegment(), static_cast<uint16_t>(kBufferOffset + i), text[i]);
  // BH = 1 picks a page that is not shown, BL = 2Ch is the ink and DX = 0203h is row 2, column 3.
  int10(0x1301, 0x0100 | 0x2C, static_cast<uint16_t>(text.size()), 0x0203, dataSegment(), 0,
        kBufferOffset);
  EXPECT_EQ(cellDifferences(2, 3, 'O', 0x2C, 1), 0);
  EXPECT_EQ(cellDifferences(2, 4, 'K', 0x2C, 1), 0);
  EXPECT_EQ(cellDifferences(3, 0, '!', 0x2C, 1), 0);
  EXPECT_EQ(cellDifferences(2, 3, ' ', 0x2C, 0), 0);  // page 0 untouched
  EXPECT_EQ(cursorOf(1), 0x0301);
}

// 320 x 200 in two bytes a pixel: every byte of the top right cell is stored, ink and
// background, the colour in each pixel's low byte and 0 in its high byte.
TEST_F(GraphicsTextTest, DirectColourGlyphsFillTheirCellToTheRightEdge) {
  ASSERT_EQ(int10(0x4F02, 0x10E).AX, 0x004F);
  const uint8_t lastColumn = static_cast<uint8_t>(bda8(pc::kBdaColumns) - 1);
  const uint16_t height = bda16(pc::kBdaCharHeight);
  // A line is 320 * 2 = 640 bytes and a cell 8 * 2 = 16, so the last column, 39, begins at byte 39
  // * 16 = 624.
  auto cellByte = [&](uint32_t y, uint32_t b) { return static_cast<uint16_t>(y * 640 + 624 + b); };
  // Filled with FFh first, so that any byte the drawing skips can be noticed.
  for (uint32_t y = 0; y < height; ++y)
    for (uint32_t b = 0; b < 16; ++b) memory().write8(0xA000, cellByte(y, b), 0xFF);
  setCursor(0, 0, lastColumn);
  int10(0x0900 | 'H', 0x2C, 1);
  EXPECT_EQ(cellDifferences(0, lastColumn, 'H', 0x2C), 0);
  // Reading a pixel gives only its low byte, so the high bytes are summed straight from memory;
  // the sum is 0 only if each of them is.
  int highBytes = 0;
  for (uint32_t y = 0; y < height; ++y)
    for (uint32_t b = 1; b < 16; b += 2) highBytes += memory().read8(0xA000, cellByte(y, b));
  EXPECT_EQ(highBytes, 0);
}

TEST_F(GraphicsTextTest, Bit7XorsGlyphsInSixteenColourModes) {
  int10(0x0012);
  int10(0x0900 | 'A', 0x8F, 1);
  EXPECT_EQ(cellDifferences(0, 0, 'A', 0x0F), 0);
  // 09h left the cursor in place, so this hits the same cell: 0Fh XOR 0Fh = 0 erases the ink that
  // the first call made from 0 XOR 0Fh.
  int10(0x0900 | 'A', 0x8F, 1);
  EXPECT_EQ(cellDifferences(0, 0, ' ', 0), 0);
}

}  // namespace
