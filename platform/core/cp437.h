// Code page 437, the program's character set, and UTF-8, the host's.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace pc {

// The glyph that the screen shows for a code: codes 01h-1Fh and 7Fh are pictures (smileys,
// arrows, ...), code 00h is blank.
char32_t Cp437ToUnicode(uint8_t code);

// The code of a Unicode character. Control characters and ASCII map to themselves (a typed
// Enter stays 0Dh); the pictures of 01h-1Fh and 7Fh map to their codes.
std::optional<uint8_t> UnicodeToCp437(char32_t c);
// The same, with '?' for a character that code page 437 does not have.
uint8_t UnicodeToCp437OrQuestionMark(char32_t c);

// Every byte as the UTF-8 of its glyph; control characters are the caller's to handle.
std::string Cp437ToUtf8(std::string_view cp437);
// Malformed UTF-8 and characters outside code page 437 become '?'.
std::string Utf8ToCp437(std::string_view utf8);

void AppendUtf8(std::string& out, char32_t c);

// Decodes UTF-8 a byte at a time (key by key); malformed input gives U+FFFD.
class Utf8Decoder {
 public:
  // Appends the character that this byte completes, if any.
  void feed(uint8_t byte, std::u32string& out);
  // The input ended: a sequence left open becomes U+FFFD.
  void finish(std::u32string& out);
  bool midSequence() const { return pending_ > 0; }

 private:
  char32_t value_ = 0;
  int pending_ = 0;
};

}  // namespace pc
