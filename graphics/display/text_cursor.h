// The text cursor (the library's own in direct access, the BIOS cursor otherwise) and text cells.
// Rows and columns are 1-based.
#pragma once

#include <cstdint>

namespace vorpex {

void SetTextCursor(float row, float column);                        // move the text cursor
void GetTextCursor(float& row, float& column);                      // where the text cursor is
void SetCursorShape(float startLine, float endLine);                // BIOS cursor scan lines
int16_t ReadTextCell(float row, float column, int16_t& attribute);  // character at a cell

}  // namespace vorpex
