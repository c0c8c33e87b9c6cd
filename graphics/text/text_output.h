// Text output in graphics modes.
#pragma once

#include <string_view>

namespace vorpex {

// Prints text at the text cursor in drawColor. A final ";" keeps the cursor after the text, a
// final "," moves it to the next 14-column tab stop, anything else ends the line; an empty text
// prints one blank. With direct access the glyphs are drawn from the BIOS graphics font and the
// cursor is graphicsState's; otherwise the video BIOS writes the string at its own cursor.
void PrintText(std::string_view text);

}  // namespace vorpex
