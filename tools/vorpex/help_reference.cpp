/*
 * Builds the closing part of the help text as one string, section by section. Row lays out the
 * entries, ModeText describes a mode from the library's own mode lookup, and the put actions come
 * from the library's word table, so those two sections follow the library. The line options and
 * printer types are literal text and have to be kept in step by hand.
 */
#include "tools/vorpex/help_reference.h"

#include "graphics/display/library_modes.h"
#include "graphics/display/real_text.h"
#include "graphics/draw/raster_op.h"

namespace vorpex_tool {

namespace {

constexpr int kFirstGraphicsMode = 14;
constexpr int kLastMode = 25;

std::string Number(float v) {
  return vorpex::ShortestText(v);
}

std::string ModeText(int mode) {
  const vorpex::LibraryMode m = vorpex::LookUpLibraryMode(static_cast<float>(mode));
  const std::string size = Number(m.width) + " x " + Number(m.height);
  // Four bits per pixel or 256 colours marks a graphics mode; anything else is listed as text with
  // its size alone.
  if (m.bitsPerPixel == 4 || m.colors == 256)
    return size + ", " + Number(m.colors) + " colours" + (m.planes == 4 ? " (planar)" : "");
  return size + " text";
}

std::string Row(const std::string& key, const std::string& text) {
  // Pads the key to ten columns: "14" gets eight blanks. A longer key gets one, because 10 - size
  // would wrap around as an unsigned number.
  return "  " + key + std::string(key.size() < 10 ? 10 - key.size() : 1, ' ') + text + "\n";
}

}  // namespace

std::string ReferenceHelp() {
  std::string text =
      "\nLibrary modes (SetScreenMode; MODE14..MODE25 in the environment name a hardware mode in\n"
      "hexadecimal instead of the VESA search):\n";
  text += Row("0", "the 80-column text screen");
  for (int mode = kFirstGraphicsMode; mode <= kLastMode; ++mode)
    text += Row(std::to_string(mode), ModeText(mode));
  text += Row("other", "an 800 x 600 16-colour request");
  text += "\nDrawLine options (exact, case matters):\n" +
          Row("\"B\"", "the outline of the rectangle") +
          Row("\"BF\"", "the outline and, with the solid style -1 (0xFFFF), the filled interior") +
          Row("other", "a line (\"\" for example)") +
          "DrawLine style: 16 bits, bit 15 first, one bit a point; -1 or 0xFFFF is solid.\n";
  text += "\nPutImage and PutBitmap actions (any case, blanks at the ends ignored):\n";
  for (const vorpex::ActionWord& a : vorpex::kActionWords)
    text += Row("\"" + std::string(a.word) + "\"", std::string(a.effect));
  text += Row("other", "as \"PSET\"");
  text += "\nDumpTo8Pin printer types:\n" + Row("\"I\"", "IBM line spacing (\"i\" too)") +
          Row("other", "Epson line spacing (\"E\" for example)");
  return text;
}

}  // namespace vorpex_tool
