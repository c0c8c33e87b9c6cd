/*
 * Checks the 8, 14 and 16 row fonts by the shapes of their glyphs instead of comparing them with
 * stored bitmaps. The first three tests read glyph rows through romGlyph and repeat their checks
 * for each entry of kFonts. The last test sets video modes and follows interrupt vector 43h, which
 * ties the mode set, the character height in the BIOS data area and the font in memory together.
 * In every glyph byte bit 7 is the leftmost pixel.
 */
#include <gtest/gtest.h>

#include <bit>
#include <vector>

#include "tests/video/video_fixture.h"

namespace {

using video_test::VideoTest;

class FontsTest : public VideoTest {
 protected:
  // The glyph of a character from the font that 1130h names (BH = 3, 2, 6: 8, 14, 16 rows).
  std::vector<uint8_t> romGlyph(uint8_t which, uint8_t height, uint8_t character) {
    // The font's address comes back in ES:BP. Glyphs lie one after another, a byte per row, so 'A'
    // (65) in the 16-row font starts 65 * 16 = 1040 bytes after BP.
    const auto r = int10(0x1130, static_cast<uint16_t>(which << 8));
    std::vector<uint8_t> rows(height);
    for (uint8_t i = 0; i < height; ++i)
      rows[i] = memory().read8(r.ES, static_cast<uint16_t>(r.BP + character * height + i));
    return rows;
  }
  struct Font {
    uint8_t which, height;
  };
  static constexpr Font kFonts[] = {{3, 8}, {2, 14}, {6, 16}};
};

TEST_F(FontsTest, EveryCodePage437CharacterHasAGlyph) {
  for (const Font& f : kFonts) {
    SCOPED_TRACE(f.height);
    for (int c = 0; c < 256; ++c) {
      const auto rows = romGlyph(f.which, f.height, static_cast<uint8_t>(c));
      int ink = 0;
      for (uint8_t row : rows) ink += std::popcount(row);
      // The comparison works both ways: these three codes must have no ink, and all others at
      // least one pixel.
      const bool blank = c == 0x00 || c == 0x20 || c == 0xFF;
      EXPECT_EQ(ink == 0, blank) << "code " << c;
    }
  }
}

TEST_F(FontsTest, BlockAndBoxDrawingGlyphsFillTheirPartOfTheCell) {
  for (const Font& f : kFonts) {
    SCOPED_TRACE(f.height);
    const auto full = romGlyph(f.which, f.height, 0xDB);
    const auto lower = romGlyph(f.which, f.height, 0xDC);
    const auto left = romGlyph(f.which, f.height, 0xDD);
    const auto right = romGlyph(f.which, f.height, 0xDE);
    const auto upper = romGlyph(f.which, f.height, 0xDF);
    for (uint8_t r = 0; r < f.height; ++r) {
      // With 14 rows the halves are rows 0 to 6 and rows 7 to 13.
      const bool top = r < f.height / 2;
      EXPECT_EQ(full[r], 0xFF) << int{r};
      EXPECT_EQ(lower[r], top ? 0x00 : 0xFF) << int{r};
      EXPECT_EQ(upper[r], top ? 0xFF : 0x00) << int{r};
      EXPECT_EQ(left[r], 0xF0) << int{r};
      EXPECT_EQ(right[r], 0x0F) << int{r};
    }
    // C4h: one horizontal line across the whole cell, nothing else. B3h: one vertical bar,
    // the same in every row. C5h: both at once.
    const auto line = romGlyph(f.which, f.height, 0xC4);
    const auto bar = romGlyph(f.which, f.height, 0xB3);
    const auto cross = romGlyph(f.which, f.height, 0xC5);
    int lineRows = 0;
    for (uint8_t r = 0; r < f.height; ++r) {
      EXPECT_TRUE(line[r] == 0x00 || line[r] == 0xFF) << int{r};
      lineRows += line[r] == 0xFF;
      EXPECT_EQ(bar[r], bar[0]);
      EXPECT_EQ(cross[r], static_cast<uint8_t>(line[r] | bar[r]));
    }
    EXPECT_GE(lineRows, 1);
    EXPECT_LE(lineRows, 2);
    // An empty bar would also be the same in every row, so ink is required separately.
    EXPECT_NE(bar[0], 0);
  }
}

TEST_F(FontsTest, LetterAIsPointedSymmetricAndCrossed) {
  for (const Font& f : kFonts) {
    SCOPED_TRACE(f.height);
    const auto a = romGlyph(f.which, f.height, 'A');
    std::vector<uint8_t> inked;
    bool crossbar = false;
    for (uint8_t row : a) {
      if (row == 0) continue;
      inked.push_back(row);
      // Seven columns wide, the eighth left for spacing: symmetric about the fourth.
      EXPECT_EQ(row & 1, 0);
      // bit = 0 compares bit 7 with bit 1, and bit = 3 compares the middle bit 4 with itself.
      for (int bit = 0; bit < 7; ++bit)
        EXPECT_EQ((row >> (7 - bit)) & 1, (row >> (1 + bit)) & 1) << std::hex << int{row};
      crossbar |= row == 0xFE;
    }
    // An ASSERT, because front() and back() below need a vector that is not empty.
    ASSERT_GE(inked.size(), 5u);
    EXPECT_LT(std::popcount(inked.front()), std::popcount(inked.back()));
    EXPECT_TRUE(crossbar);
  }
}

TEST_F(FontsTest, Vector43hPointsAtTheFontOfTheModesCharacterHeight) {
  for (uint16_t mode : {0x13, 0x12, 0x03, 0x10A}) {
    SCOPED_TRACE(mode);
    if (mode < 0x100) {
      int10(mode);
    } else {
      ASSERT_EQ(int10(0x4F02, mode).AX, 0x004F);
    }
    const uint16_t height = bda16(pc::kBdaCharHeight);
    // A vector is four bytes at number * 4, the offset word first and the segment word after it.
    const uint16_t off = memory().read16(0x43 * 4), seg = memory().read16(0x43 * 4 + 2);
    // Full block: every row of its glyph inked; the lower half block after it starts empty.
    for (uint16_t r = 0; r < height; ++r)
      EXPECT_EQ(memory().read8(seg, static_cast<uint16_t>(off + 0xDB * height + r)), 0xFF);
    EXPECT_EQ(memory().read8(seg, static_cast<uint16_t>(off + 0xDC * height)), 0x00);
    const auto info = int10(0x1130, 0x0100);  // 1130h BH = 1: vector 43h
    EXPECT_EQ(info.ES, seg);
    EXPECT_EQ(info.BP, off);
    EXPECT_EQ(info.CX, height);
  }
}

}  // namespace
