/*
 * Turns what the video adapter now shows into a picture of 0xRRGGBB pixels, row by row from the
 * top left. CaptureScreen sizes the image from the current mode, then hands it to one of three
 * painters: text from character cells and ROM glyphs, indexed modes through a colour table, direct
 * colour from video memory. The painters write through raw pointers and rely on that size being
 * set first.
 */
#include "platform/frontend/screen_image.h"

#include <array>

#include "platform/core/memory_map.h"
#include "platform/machine.h"
#include "platform/video/mode_layout.h"
#include "platform/video/video_adapter.h"
#include "platform/video/video_rom.h"

namespace pc {

namespace {

constexpr uint32_t kTextBuffer = 0xB8000;
constexpr uint8_t kModeControl = 0x10;   // attribute controller: bit 3 makes attribute bit 7 blink
constexpr uint8_t kColourSelect = 0x14;  // attribute controller: bits 2-3 give DAC index bits 6-7
constexpr uint8_t kBlinkBit = 0x08;

uint32_t Rgb(uint8_t red, uint8_t green, uint8_t blue) {
  return static_cast<uint32_t>(red) << 16 | static_cast<uint32_t>(green) << 8 | blue;
}

uint32_t Rgb(DacColour c) {
  return Rgb(DacTo8Bit(c.red), DacTo8Bit(c.green), DacTo8Bit(c.blue));
}

// A field of `bits` bits on the 0..255 scale.
uint8_t Scale(uint32_t value, int bits) {
  // Adding half of max rounds to the nearest step: 16 in 5 bits gives (4080 + 15) / 31 = 132, and
  // the full 31 gives exactly 255.
  const uint32_t max = (1u << bits) - 1;
  return static_cast<uint8_t>((value * 255 + max / 2) / max);
}

// The colours of the 16 colour numbers of text and 16-colour modes: through the attribute
// palette registers to the DAC.
std::array<uint32_t, 16> AttributeColours(const VideoAdapter& video) {
  std::array<uint32_t, 16> colours{};
  // Bits 2-3 move up to 6-7, above the six bits each palette register supplies: a select value of
  // 04h makes register value 14h read DAC entry 54h.
  const uint8_t high = static_cast<uint8_t>((video.paletteRegister(kColourSelect) & 0x0C) << 4);
  for (uint8_t c = 0; c < 16; ++c)
    colours[c] = Rgb(video.dacRegister((video.paletteRegister(c) & 0x3F) | high));
  return colours;
}

void CaptureText(Machine& machine, const VideoMode& mode, ScreenImage& image) {
  const VideoAdapter& video = machine.video();
  const Memory& memory = machine.memory();
  const std::array<uint32_t, 16> colours = AttributeColours(video);
  const bool blink = video.paletteRegister(kModeControl) & kBlinkBit;
  // The BIOS data area holds the byte offset of the displayed page, so a page switch is followed
  // here.
  const uint32_t page = kTextBuffer + memory.read16(kBiosDataSegment, kBdaPageOffset);
  const uint32_t font = Linear(kVideoRomSegment, RomFontOffset(mode.charHeight));
  for (uint32_t row = 0; row < mode.rows(); ++row) {
    for (uint32_t column = 0; column < mode.columns(); ++column) {
      const uint32_t cell = page + (row * mode.columns() + column) * 2;
      const uint8_t character = memory.read8(cell);
      const uint8_t attribute = memory.read8(cell + 1);
      const uint32_t ink = colours[attribute & 0x0F];
      // With blinking on, bit 7 is no colour bit: attribute 9Fh has paper 1, not 9. The character
      // itself is drawn steadily.
      const uint32_t paper = colours[(attribute >> 4) & (blink ? 0x07 : 0x0F)];
      for (uint32_t line = 0; line < mode.charHeight; ++line) {
        const uint8_t bits = memory.read8(font + character * mode.charHeight + line);
        // Cells are eight pixels wide, so image.width must be at least columns times 8 or the last
        // cells run over the row's end.
        uint32_t* out = &image.pixels[(row * mode.charHeight + line) * image.width + column * 8];
        for (int bit = 0; bit < 8; ++bit) out[bit] = bits & (0x80 >> bit) ? ink : paper;
      }
    }
  }
}

void CaptureIndexed(const VideoAdapter& video, const VideoMode& mode, ScreenImage& image) {
  std::array<uint32_t, 256> colours{};
  if (mode.kind == ModeKind::kPlanar16) {
    const std::array<uint32_t, 16> attribute = AttributeColours(video);
    // Repeating the 16 colours over 256 entries lets both kinds share the loop below, with only
    // the low four bits counting.
    for (int c = 0; c < 256; ++c) colours[c] = attribute[c & 0x0F];
  } else {
    for (int c = 0; c < 256; ++c) colours[c] = Rgb(video.dacRegister(static_cast<uint8_t>(c)));
  }
  uint32_t* out = image.pixels.data();
  for (uint16_t y = 0; y < mode.height_px; ++y)
    for (uint16_t x = 0; x < mode.width_px; ++x)
      *out++ = colours[video.readPixel(video.activePage(), x, y)];
}

void CaptureDirect(const VideoAdapter& video, const VideoMode& mode, ScreenImage& image) {
  const ModeLayout layout = LayOutMode(mode, video.profile().vramBytes());
  const bool fiveSixFive = mode.kind == ModeKind::kDirect16;
  uint32_t* out = image.pixels.data();
  for (uint32_t y = 0; y < mode.height_px; ++y) {
    // Worked out afresh for each line, as lineStride may be more than the two bytes per visible
    // pixel.
    uint32_t address = video.activePage() * layout.pageStride + y * layout.lineStride;
    for (uint32_t x = 0; x < mode.width_px; ++x, address += 2) {
      // Pixels are little-endian words. In the 15-bit layout the top bit is ignored: 7C00h is full
      // red there, F800h in 5-6-5.
      const uint32_t w = video.vramByte(address) | video.vramByte(address + 1) << 8;
      *out++ = fiveSixFive
                   ? Rgb(Scale(w >> 11, 5), Scale((w >> 5) & 0x3F, 6), Scale(w & 0x1F, 5))
                   : Rgb(Scale((w >> 10) & 0x1F, 5), Scale((w >> 5) & 0x1F, 5), Scale(w & 0x1F, 5));
    }
  }
}

}  // namespace

void CaptureScreen(Machine& machine, ScreenImage& image) {
  const VideoAdapter& video = machine.video();
  const VideoMode& mode = video.mode();
  image.width = mode.width_px;
  image.height = mode.height_px;
  image.pixels.resize(static_cast<std::size_t>(image.width) * image.height);
  switch (mode.kind) {
    case ModeKind::kText: CaptureText(machine, mode, image); break;
    case ModeKind::kPlanar16:
    case ModeKind::kPacked256: CaptureIndexed(video, mode, image); break;
    case ModeKind::kDirect15:
    case ModeKind::kDirect16: CaptureDirect(video, mode, image); break;
  }
}

std::string ModeTitle(Machine& machine) {
  const VideoMode& mode = machine.video().mode();
  constexpr const char* kHex = "0123456789ABCDEF";
  std::string number;
  // Two hex digits, or three from 100h on: 3 gives "03", 101h gives "101".
  for (int shift = mode.number >= 0x100 ? 8 : 4; shift >= 0; shift -= 4)
    number.push_back(kHex[(mode.number >> shift) & 0xF]);
  return "mode " + number + "h, " + std::to_string(mode.width_px) + "x" +
         std::to_string(mode.height_px);
}

}  // namespace pc
