// Mode setting, the pixel road, clearing, the text cursor, the palette and page copy.
#include "graphics/display/clear.h"
#include "graphics/display/page_copy.h"
#include "graphics/display/palette.h"
#include "graphics/display/pixels.h"
#include "graphics/display/screen_mode.h"
#include "graphics/display/text_cursor.h"
#include "tools/vorpex/command.h"

namespace vorpex_tool {

// The inline operations of the pixel road are called through functions of their own.
namespace {
// The float parameters make MakeCommand read all three arguments as real numbers, so a script may
// give fractions here.
void SetPixelCall(float x, float y, float color) {
  vorpex::SetPixel(x, y, color);
}
int16_t ReadPixelCall(float x, float y) {
  return vorpex::ReadPixel(x, y);
}
// MakeCommand takes the argument types from this signature: x and y are read as 32-bit integers,
// while color, an int16_t, also takes the bit patterns 0x8000 to 0xFFFF as negative values.
void WriteBankedPixelCall(int32_t x, int32_t y, int16_t color) {
  vorpex::WriteBankedPixel(x, y, color);
}
int16_t ReadBankedPixelCall(int32_t x, int32_t y) {
  return vorpex::ReadBankedPixel(x, y);
}
}  // namespace

const CommandList& DisplayCommands() {
  using namespace vorpex;
  // Built on the first call and kept until the program ends, so the returned reference stays
  // valid. MakeCommand throws std::logic_error when the number of names differs from the number of
  // parameters in the signature; an operation without parameters, such as ResetPalette, therefore
  // needs an empty string.
  static const CommandList list = {
      MakeCommand("SetScreenMode", &SetScreenMode, "mode color page displayPage"),
      MakeCommand("FindVesaMode", &FindVesaMode, "mode width height colors"),
      MakeCommand("SetPixel", &SetPixelCall, "x y color"),
      MakeCommand("ReadPixel", &ReadPixelCall, "x y"),
      MakeCommand("WriteBankedPixel", &WriteBankedPixelCall, "x y color"),
      MakeCommand("ReadBankedPixel", &ReadBankedPixelCall, "x y"),
      MakeCommand("ClearScreen", &ClearScreen, "option"),
      MakeCommand("SetDrawColor", &SetDrawColor, "color"),
      MakeCommand("SetTextCursor", &SetTextCursor, "row column"),
      MakeCommand("GetTextCursor", &GetTextCursor, "row column"),
      MakeCommand("SetCursorShape", &SetCursorShape, "startLine endLine"),
      MakeCommand("ReadTextCell", &ReadTextCell, "row column attribute"),
      MakeCommand("SetPaletteEntry", &SetPaletteEntry, "index color"),
      MakeCommand("ResetPalette", &ResetPalette, ""),
      MakeCommand("CopyPage", &CopyPage, "source destination"),
  };
  return list;
}

}  // namespace vorpex_tool
