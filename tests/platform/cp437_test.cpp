/*
 * Checks the conversions between code page 437 and UTF-8 in both directions, including where they
 * are deliberately not mirror images.
 */
#include <gtest/gtest.h>

#include "platform/core/cp437.h"

namespace {

TEST(Cp437Test, EveryDrawnCodeRoundTripsThroughUtf8) {
  // Code 0 is left out because it is drawn as a space and would come back as 0x20.
  for (unsigned code = 1; code < 256; ++code) {
    const std::string one(1, static_cast<char>(code));
    EXPECT_EQ(pc::Utf8ToCp437(pc::Cp437ToUtf8(one)), one) << "code " << code;
  }
}

TEST(Cp437Test, KnownGlyphs) {
  struct Case {
    uint8_t code;
    const char* utf8;
  };
  for (const Case& c :
       {Case{0x00, " "}, Case{0x01, "\u263A"}, Case{0x41, "A"}, Case{0x7F, "\u2302"},
        Case{0x82, "\u00E9"}, Case{0x9C, "\u00A3"}, Case{0xB3, "\u2502"}, Case{0xDB, "\u2588"},
        Case{0xE1, "\u00DF"}, Case{0xFF, "\u00A0"}}) {
    EXPECT_EQ(pc::Cp437ToUtf8(std::string(1, static_cast<char>(c.code))), c.utf8)
        << "code " << int(c.code);
  }
}

TEST(Cp437Test, TypedControlsStayControls) {
  // Low codes are drawn as glyphs on the way out, yet typed control characters keep their values
  // on the way in.
  EXPECT_EQ(pc::Utf8ToCp437("\r\b\x1b\t"), "\r\b\x1b\t");
}

TEST(Cp437Test, MalformedOrForeignInputBecomesQuestionMarks) {
  struct Case {
    const char* utf8;
    const char* cp437;
  };
  // A truncated sequence costs one question mark, not one per byte: "a\xE2\x82" gives "a?". A
  // valid character after a broken one is kept.
  for (const Case& c :
       {Case{"\xC3", "?"},
        Case{"\xC3"
             "A",
             "?A"},
        Case{"\x80x", "?x"}, Case{"\u20AC", "?"}, Case{"a\xE2\x82", "a?"}, Case{"\xFF", "?"}}) {
    EXPECT_EQ(pc::Utf8ToCp437(c.utf8), c.cp437) << c.utf8;
  }
}

}  // namespace
