// A machine in a graphics mode for text, with the font behind vector 43h to build expected cells.
#pragma once

#include <gtest/gtest.h>

#include <string_view>

#include "tests/draw/draw_fixture.h"

namespace testing_support {

class TextTest : public DrawTest {
 protected:
  // The cell of character code in the font behind vector 43h: ink where a bit is set, else 0.
  PixelBlock glyphCell(uint8_t code, int ink, int charHeight = 16) {
    const pc::Memory& m = machine().memory();
    const uint32_t font = pc::Linear(m.read16(0x43 * 4 + 2), m.read16(0x43 * 4));
    PixelBlock cell = SolidBlock(8, charHeight, 0);
    for (int row = 0; row < charHeight; ++row) {
      const uint8_t bits =
          m.read8(font + code * static_cast<uint32_t>(charHeight) + static_cast<uint32_t>(row));
      for (int bit = 0; bit < 8; ++bit) cell.at(bit, row) = (bits >> (7 - bit)) & 1 ? ink : 0;
    }
    return cell;
  }

  // The screen cell at 1-based text row and column.
  PixelBlock screenCell(int row, int column, int charHeight = 16) {
    return ScreenPixels((column - 1) * 8, (row - 1) * charHeight, 8, charHeight);
  }

  // Expects the characters of text in the cells from (row, column) onwards, in ink.
  void expectCells(int row, int column, std::string_view text, int ink) {
    for (const char c : text) {
      SCOPED_TRACE(testing::Message()
                   << "cell " << row << ", " << column << " code " << int(static_cast<uint8_t>(c)));
      EXPECT_TRUE(SamePixels(screenCell(row, column), glyphCell(static_cast<uint8_t>(c), ink)));
      ++column;
    }
  }
};

}  // namespace testing_support
