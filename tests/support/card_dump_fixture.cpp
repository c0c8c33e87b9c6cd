#include "tests/support/card_dump_fixture.h"

#include <cstdio>
#include <string_view>

namespace testing_support {

namespace {

// A mode of the dumped card. Windows: A reads and writes at A000h, 64 KiB, no B, unless
// separate; text modes have none.
struct Row {
  uint16_t number;
  uint8_t model;           // 0 text, 3 planar, 4 packed, 6 direct
  uint16_t width, height;  // pixels (text: characters)
  uint8_t cellHeight, planes, bits;
  uint16_t attributes;
  uint16_t bytesPerLine;
  std::array<uint8_t, 8> colourFields;  // red, green, blue, reserved: size and position
  bool separateWindows;                 // window A reads, B writes, 4 KiB granularity
};

// clang-format off
constexpr Row kRows[] = {
//  number model width height cell planes bits attributes bytes colour fields               separate
    {0x150, 4,    320,  240,   8,   1,     8,   0x9F,      320,  {},                        false},
    {0x151, 4,    640,  480,   16,  1,     8,   0x9B,      640,  {},                        true},   // no BIOS output
    {0x152, 3,    800,  600,   16,  4,     4,   0x1F,      100,  {},                        false},
    {0x153, 0,    132,  43,    8,   4,     4,   0x0F,      264,  {},                        false},  // text
    {0x154, 6,    640,  480,   16,  1,     15,  0x9F,      1280, {5, 10, 5, 5, 5, 0, 1, 15}, false},
    {0x155, 6,    640,  480,   16,  1,     16,  0x9F,      1280, {5, 11, 6, 5, 5, 0, 0, 0},  false},
    {0x156, 6,    640,  480,   16,  1,     24,  0x9F,      1920, {8, 16, 8, 8, 8, 0, 0, 0},  false},
    {0x157, 6,    320,  240,   8,   1,     32,  0x9F,      1280, {8, 16, 8, 8, 8, 0, 8, 24}, false},
    {0x207, 4,    848,  480,   16,  1,     8,   0x9F,      1024, {},                        false},  // lines of 1 KiB
    {0x013, 4,    320,  200,   8,   1,     8,   0x1F,      320,  {},                        false},
};

// A card that lists the standard VGA modes among its VESA modes: the CGA modes 04h-06h (model
// 1, at B800h) and the 1-bit planar modes 0Fh and 11h.
constexpr Row kStandardModeRows[] = {
//  number model width height cell planes bits attributes bytes colour fields               separate
    {0x004, 1,    320,  200,   8,   1,     2,   0x1F,      80,   {},                        false},
    {0x005, 1,    320,  200,   8,   1,     2,   0x17,      80,   {},                        false},
    {0x006, 1,    640,  200,   8,   1,     1,   0x1F,      80,   {},                        false},
    {0x00F, 3,    640,  350,   14,  2,     2,   0x17,      80,   {},                        false},
    {0x011, 3,    640,  480,   16,  1,     1,   0x1F,      80,   {},                        false},
    {0x101, 4,    640,  480,   16,  1,     8,   0x1F,      640,  {},                        false},
    {0x103, 4,    800,  600,   16,  1,     8,   0x1F,      800,  {},                        false},
};

// The modes of the VBE 1.2 card and of the card without a linear frame buffer.
constexpr Row kPlainRows[] = {
//  number model width height cell planes bits attributes bytes colour fields               separate
    {0x101, 4,    640,  480,   16,  1,     8,   0x1F,      640,  {},                        false},
    {0x103, 4,    800,  600,   16,  1,     8,   0x1F,      800,  {},                        false},
    {0x105, 4,    1024, 768,   16,  1,     8,   0x1F,      1024, {},                        false},
    {0x110, 6,    640,  480,   16,  1,     15,  0x1F,      1280, {5, 10, 5, 5, 5, 0, 1, 15}, false},
};
// clang-format on

// What the cards tell beyond their modes.
struct CardKind {
  uint16_t version;     // BCD, 0102h for 1.2
  bool linear;          // a linear frame buffer in the 4F01h blocks
  bool listInReserved;  // the mode list in the reserved part of the 4F00h block
};

void Word(uint8_t* at, uint16_t v) {
  at[0] = static_cast<uint8_t>(v);
  at[1] = static_cast<uint8_t>(v >> 8);
}

void FarPointer(uint8_t* at, uint16_t segment, uint16_t offset) {
  Word(at, offset);
  Word(at + 2, segment);
}

std::array<uint8_t, 256> ModeBlock(const Row& r, const CardKind& card) {
  std::array<uint8_t, 256> b{};
  Word(&b[0], r.attributes);
  if (r.model != 0) {
    b[2] = r.separateWindows ? 0x03 : 0x07;   // window A: supported, readable (, writable)
    b[3] = r.separateWindows ? 0x05 : 0x00;   // window B: supported, writable
    Word(&b[4], r.separateWindows ? 4 : 64);  // granularity, KiB
    Word(&b[6], 64);                          // window size, KiB
    Word(&b[8], 0xA000);                      // window A segment
    Word(&b[10], r.separateWindows ? 0xA000 : 0);
    FarPointer(&b[12], 0xC000, 0x5678);  // the dumped card's window function
    if (r.model == 1) Word(&b[8], 0xB800);
  }
  Word(&b[16], r.bytesPerLine);
  Word(&b[18], r.width);
  Word(&b[20], r.height);
  b[22] = 8;  // character cell width
  b[23] = r.cellHeight;
  b[24] = r.planes;
  b[25] = r.bits;
  b[26] = 1;  // banks
  b[27] = r.model;
  b[28] = 0;  // bank size
  b[29] = 3;  // image pages, as this card counts them
  b[30] = 1;  // reserved, always 1
  for (size_t i = 0; i < 8; ++i) b[31 + i] = r.colourFields[i];
  b[39] = r.model == 6 ? 0x02 : 0;  // direct colour: reserved bits usable
  if (!card.linear) return b;
  Word(&b[42], 0xE000);          // linear frame buffer at E0000000h
  Word(&b[50], r.bytesPerLine);  // VBE 3.0 linear bytes per scan line
  return b;
}

// A card whose modes are the rows; from VBE 2.0 on with the strings of its own.
template <size_t N>
CardDump MakeDump(const Row (&rows)[N], const CardKind& card) {
  CardDump d;
  uint8_t* b = d.info.data();
  b[0] = 'V';
  b[1] = 'E';
  b[2] = 'S';
  b[3] = 'A';
  Word(&b[4], card.version);
  FarPointer(&b[6], 0xC000, 0x7000);   // OEM string
  b[10] = 0x01;                        // capabilities: a DAC that can switch to 8 bits
  FarPointer(&b[14], 0xC000, 0x7100);  // the mode list, in the card's ROM
  Word(&b[18], 64);                    // 4 MiB
  for (const Row& r : rows) d.modes.push_back({r.number, ModeBlock(r, card)});
  if (card.listInReserved) {
    FarPointer(&b[14], 0x2000, 34);  // the dumping program's buffer at 2000:0000
    for (size_t i = 0; i <= N; ++i) Word(&b[34 + 2 * i], i < N ? rows[i].number : 0xFFFF);
  }
  if (card.version < 0x0200) return d;
  Word(&b[20], 0x0321);                         // OEM software revision
  FarPointer(&b[22], 0xC000, 0x7200);           // vendor name
  FarPointer(&b[26], 0xC000, 0x7210);           // product name
  FarPointer(&b[30], 0xC000, 0x7220);           // product revision
  for (int i = 100; i < 104; ++i) b[i] = 0x5A;  // what the BIOS left in the reserved part
  constexpr std::string_view kOemData{"TEST VENDOR\0TEST CARD\0REV 1\0", 28};
  for (size_t i = 0; i < kOemData.size(); ++i) b[256 + i] = static_cast<uint8_t>(kOemData[i]);
  return d;
}

std::string Mode(uint16_t number) {
  char text[6];
  std::snprintf(text, sizeof text, "%04X", number);
  return text;
}

}  // namespace

std::string CardDump::text() const {
  std::string t = "# a VBE 2.0 card with OEM modes\n\nvbe-dump 1\n";
  t += "4F00 " + HexBytes(info.data(), info.size()) + "\n";
  t += "modes";
  for (const DumpedMode& m : modes) t += " " + Mode(m.number);
  t += " FFFF\n";
  for (const DumpedMode& m : modes)
    t += "4F01 " + Mode(m.number) + " " + HexBytes(m.block.data(), m.block.size()) + "  # a mode\n";
  return t;
}

const CardDump& OemCardDump() {
  static const CardDump dump = MakeDump(kRows, {0x0200, true, false});
  return dump;
}

const CardDump& StandardModesCardDump() {
  static const CardDump dump = MakeDump(kStandardModeRows, {0x0300, true, false});
  return dump;
}

const CardDump& Vbe12CardDump() {
  static const CardDump dump = MakeDump(kPlainRows, {0x0102, false, true});
  return dump;
}

const CardDump& NoLinearCardDump() {
  static const CardDump dump = MakeDump(kPlainRows, {0x0200, false, false});
  return dump;
}

bool InInfoPointer(uint16_t offset) {
  for (const uint16_t pointer :
       {6, 14, 22, 26, 30})  // OEM string, mode list, vendor, product, revision
    if (offset >= pointer && offset < pointer + 4) return true;
  return false;
}

bool InModePointer(uint16_t offset) {
  return offset >= 12 && offset < 16;  // the window function
}

std::string HexBytes(const uint8_t* bytes, size_t count) {
  std::string text;
  char digits[3];
  for (size_t i = 0; i < count; ++i) {
    std::snprintf(digits, sizeof digits, "%02X", bytes[i]);
    text += digits;
  }
  return text;
}

}  // namespace testing_support
