// The video adapter: video memory, the video BIOS (int 10h) and its VESA extension, the DAC and
// the attribute palette. The interrupt handler decodes registers and calls one typed function
// per service; other platform services may call the typed functions directly.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "machine/video/adapter_profile.h"
#include "machine/video/mode_layout.h"
#include "machine/video/mode_table.h"
#include "machine/video/palette.h"
#include "platform/core/memory.h"
#include "platform/core/memory_map.h"
#include "platform/core/pixel_run.h"
#include "platform/core/registers.h"
#include "platform/core/zeroed_buffer.h"

namespace pc {

class Machine;

// Results of VESA functions: AX = 004Fh on success, 014Fh on failure.
enum class VesaStatus : uint16_t { kSuccess = 0x004F, kFailed = 0x014F };

struct CursorState {
  uint8_t row = 0;
  uint8_t column = 0;
  uint8_t startLine = 0;  // cursor shape
  uint8_t endLine = 0;
};

struct TextCell {
  uint8_t character = 0;
  uint8_t attribute = 0;
};

struct FontInfo {
  uint16_t segment = 0;  // where the asked-for font lies
  uint16_t offset = 0;
  uint16_t charHeight = 0;   // of the current mode
  uint8_t rowsMinusOne = 0;  // text rows of the current mode, minus 1
};

struct VideoState {
  uint8_t mode = 0;  // BIOS data area byte 49h
  uint8_t columns = 0;
  uint8_t activePage = 0;
};

// An 8-bit RGB picture of the visible page.
struct Picture {
  uint32_t width = 0;
  uint32_t height = 0;
  std::vector<uint8_t> rgb;  // width x height x 3 bytes, rows top to bottom
};

class VideoAdapter : public VideoMemoryHandler {
 public:
  static constexpr uint8_t kMaxPages = 8;

  explicit VideoAdapter(Machine& machine);

  // Power-on state: the profile from VORPEX_ADAPTER (default "a"), the fonts in the video
  // ROM, the BIOS data bytes, text mode 03h. A bad profile leaves profile "a" in place and
  // makes the first int 10h call stop the program (ProgramStop, status 2) with its message.
  void reset();
  // int 10h: write and read pixel of the packed modes inline, for every BIOS pixel; the rest
  // out of line.
  void serve(RegisterSet& r);
  uint8_t inPort(uint16_t port);
  void outPort(uint16_t port, uint8_t value);
  uint8_t readUnmapped(uint32_t address) override;
  void writeUnmapped(uint32_t address, uint8_t value) override;

  // Video BIOS services.
  bool setMode(uint16_t number, bool clear);                  // 00h, 4F02h
  void setCursorShape(uint8_t startLine, uint8_t endLine);    // 01h
  void setCursor(uint8_t page, uint8_t row, uint8_t column);  // 02h
  CursorState cursor(uint8_t page) const;                     // 03h
  void showPage(uint8_t page);                                // 05h
  TextCell readCharacter(uint8_t page) const;                 // 08h
  // 09h; 0Ah keeps the attributes of text cells (the colour still counts in graphics modes).
  void writeCharacter(uint8_t page, uint8_t character, uint8_t attribute, uint16_t count,
                      bool keepAttributes);
  void writePixel(uint8_t page, uint16_t x, uint16_t y, uint8_t colour);  // 0Ch
  uint8_t readPixel(uint8_t page, uint16_t x, uint16_t y) const;          // 0Dh
  // Video memory as the run's 0Ch calls leave it (colours[i], or colours[0] for every pixel
  // when oneColour), or out[i] as its 0Dh calls answer: only where serve's inline test passes
  // for every pixel of the run; false, with nothing done, otherwise.
  bool storePixelRun(const PixelRun& run, const uint8_t* colours, bool oneColour);
  bool loadPixelRun(const PixelRun& run, uint8_t* out) const;
  void teletype(uint8_t page, uint8_t character, uint8_t colour);       // 0Eh
  VideoState videoState() const;                                        // 0Fh
  void setPaletteRegister(uint8_t reg, uint8_t value);                  // 1000h
  void setAllPaletteRegisters(std::span<const uint8_t, 17> values);     // 1002h
  uint8_t paletteRegister(uint8_t reg) const;                           // 1007h
  void setDacRegister(uint8_t index, DacColour colour);                 // 1010h
  void setDacBlock(uint8_t first, std::span<const DacColour> colours);  // 1012h
  DacColour dacRegister(uint8_t index) const;                           // 1015h
  // 1130h: BH = 0 vector 1Fh, 1 vector 43h, 2 the 8x14 font, 3 the 8x8 font, 4 its upper half,
  // 6 the 8x16 font; others give vector 43h.
  FontInfo fontInfo(uint8_t which) const;
  // For each character, what 09h (one cell, not for a teletype control) then 0Eh leave, both
  // with the attribute: a console's text in one step. False, and nothing done, where the
  // profile is broken (the first call stops the program).
  bool writeAndTeletype(uint8_t page, std::string_view text, uint8_t attribute);
  // Write string: characters with one attribute, or character and attribute pairs.
  void writeString(uint8_t page, uint8_t attribute, uint8_t row, uint8_t column,
                   std::span<const uint8_t> text, bool pairs, bool moveCursor);  // 13h

  // VESA BIOS services; ES:DI-style buffers are given as segment and offset.
  bool vesaPresent() const { return profile_.vesa; }
  VesaStatus controllerInfo(uint16_t segment, uint16_t offset);             // 4F00h
  VesaStatus modeInfo(uint16_t number, uint16_t segment, uint16_t offset);  // 4F01h
  VesaStatus setVesaMode(uint16_t modeAndFlags);                            // 4F02h
  uint16_t currentVesaMode() const { return mode_->number; }                // 4F03h
  VesaStatus setWindow(uint8_t window, uint16_t position);                  // 4F05h set
  std::optional<uint16_t> windowPosition(uint8_t window) const;             // 4F05h get

  // Called on a bell (07h) written by teletype or write string.
  void setBellHandler(std::function<void()> handler) { bell_ = std::move(handler); }

  // The card's state.
  const AdapterProfile& profile() const { return profile_; }
  const VideoMode& mode() const { return *mode_; }
  uint8_t pages() const { return layout_.pages; }
  uint8_t activePage() const { return activePage_; }
  // The visible page through the current palette; text modes drawn with the ROM font.
  Picture visiblePicture() const;
  // A byte of video memory as the windows address it (packed and direct-colour modes).
  uint8_t vramByte(uint32_t address) const {
    return address < layout_.cpuBytes ? vram_[address] : 0;
  }

 private:
  // Window layout of the current mode: attributes, segments and units of windows A and B.
  struct Windows {
    std::array<uint8_t, 2> attributes{};
    std::array<uint16_t, 2> segment{};
    std::array<uint32_t, 2> position{};
    uint32_t granularity = 65536;  // bytes per position unit
    uint32_t size = 65536;         // bytes each window shows
    // The window that serves CPU reads (writes) in each 1 KiB page of A000h-BFFFFh; -1: none.
    std::array<int8_t, Memory::kVideoPages> readOwner{};
    std::array<int8_t, Memory::kVideoPages> writeOwner{};
    // The window alone reads and writes every page it covers: a move maps them as one run.
    std::array<bool, 2> alone{};
  };
  // The pages of A000h-BFFFFh that a window covers.
  struct PageRange {
    uint32_t first = 0;
    uint32_t count = 0;
  };

  // Mode set.
  void saveLeavingPicture();
  void clearPages();
  void loadDefaultPalette();
  void writeModeBiosData();
  void mapWindows();
  void mapPages(uint32_t first, uint32_t count);
  void remapWindow(int window);
  PageRange windowPages(int window) const;
  // The window that serves this access at this linear address, or -1.
  int windowAt(uint32_t address, uint8_t access) const;
  // The VRAM address that `offset` bytes into window w shows, or none past the end of VRAM.
  std::optional<uint32_t> vramAddress(int window, uint32_t offset) const {
    const uint64_t address =
        static_cast<uint64_t>(windows_.position[window]) * windows_.granularity + offset;
    if (offset >= windows_.size || address >= layout_.cpuBytes) return std::nullopt;
    return static_cast<uint32_t>(address);
  }
  // The VRAM address of a CPU read (or write) at this linear address, through its window.
  std::optional<uint32_t> windowedAddress(uint32_t address, uint8_t access) const;

  // Text and glyphs.
  using Glyph = std::array<uint8_t, 16>;  // rows of the ROM font, top first, bit 7 leftmost
  Glyph glyph(uint8_t character) const;
  uint32_t cellIndex(uint8_t page, uint8_t row, uint8_t column) const;
  bool cellOnScreen(uint8_t page, uint8_t row, uint8_t column) const;
  void putCharacter(uint8_t page, uint8_t row, uint8_t column, uint8_t character, uint8_t attribute,
                    bool keepAttribute);
  void drawGlyph(uint8_t page, uint8_t row, uint8_t column, uint8_t character, uint8_t colour);
  std::optional<uint8_t> recogniseGlyph(uint8_t page, uint8_t row, uint8_t column,
                                        uint8_t& ink) const;
  void scrollUp(uint8_t page, uint8_t fillAttribute);
  void output(uint8_t page, uint8_t character, uint8_t attribute, bool keepAttribute);
  size_t putAlongRow(uint8_t page, std::string_view text, uint8_t attribute);

  // The displayed colour of a stored pixel value, 8 bits per component.
  std::array<uint8_t, 3> displayColour(uint32_t value) const;

  // Where the pixels of the current mode lie, worked out at mode set so that a BIOS pixel is
  // a few compares and one store: no table lookup through the mode, no switch on the common
  // packed mode. Text modes have no pixels (width 0).
  struct PixelPlane {
    uint8_t* base = nullptr;  // page 0's first pixel in the card's storage
    uint32_t lineStride = 0;  // storage bytes from one scan line to the next
    uint32_t pageStride = 0;  // storage bytes from one page to the next
    uint32_t pixelBytes = 0;  // storage bytes of one pixel
    uint16_t width = 0;
    uint16_t height = 0;
    uint8_t pages = 0;
    ModeKind kind = ModeKind::kText;
  };
  void layOutPixels();  // plane_ and packedPixelFunctions_ for mode_, layout_ and vram_
  // The first storage byte of (x, y) on a page, or nullptr off the page or in a text mode.
  uint8_t* pixelAt(uint8_t page, uint32_t x, uint32_t y) const;
  // The first pixel of a run where serve's inline test passes for all of its pixels, else null.
  uint8_t* packedRunStart(const PixelRun& run) const;
  // Everything that int 10h does besides the pixel functions, and the stop for a bad profile.
  void serveBySwitch(RegisterSet& r);
  // 0Ch's store of a colour at a pixel's first byte. Bit 7 of the colour draws with XOR in
  // the 16-colour modes, as the VGA BIOS does; in direct-colour modes the colour is the
  // pixel's lowest byte and the others are cleared (storeUnpackedPixel, out of line).
  static void storePixel(ModeKind kind, uint8_t* p, uint8_t colour);
  static void storeUnpackedPixel(ModeKind kind, uint8_t* p, uint8_t colour);

  Machine& machine_;
  Memory& memory_;
  AdapterProfile profile_;
  ZeroedBuffer vram_;  // 2 x VRAM: planar modes keep one byte per pixel
  const VideoMode* mode_ = nullptr;
  Windows windows_;
  ModeLayout layout_;
  PixelPlane plane_;
  uint8_t activePage_ = 0;
  Dac dac_;
  AttributeController attributes_;
  std::function<void()> bell_;
  uint8_t statusToggle_ = 0;
  std::string profileError_;
  bool profileBroken_ = false;  // profileError_ is set: int 10h stops the program
  // AX & FE00h of write and read pixel (0C00h) where the mode is packed and the profile good,
  // as serve's first test takes it; a value that no AX gives otherwise, so that the pixels
  // of the other modes, and the stop for a bad profile, are served in serveBySwitch.
  static constexpr uint16_t kPixelFunctions = 0x0C00;
  static constexpr uint16_t kNoPixelFunctions = 0x0001;
  uint16_t packedPixelFunctions_ = kNoPixelFunctions;
  std::string screenshotPath_;  // VORPEX_SCREENSHOT: saved before a graphics picture goes
};

// The BIOS pixel services, int 10h's test for them and the video state are inline: every BIOS
// pixel goes through them, so the machine's int 10h entry compiles them in and only the other
// functions reach the switch in serveBySwitch, with its stack frame.

inline uint8_t* VideoAdapter::pixelAt(uint8_t page, uint32_t x, uint32_t y) const {
  const PixelPlane& p = plane_;
  if (page >= p.pages || x >= p.width || y >= p.height) return nullptr;
  return p.base + (page * p.pageStride + y * p.lineStride + x * p.pixelBytes);
}

inline void VideoAdapter::storePixel(ModeKind kind, uint8_t* p, uint8_t colour) {
  if (kind == ModeKind::kPacked256) {
    *p = colour;
  } else {
    storeUnpackedPixel(kind, p, colour);
  }
}

inline void VideoAdapter::writePixel(uint8_t page, uint16_t x, uint16_t y, uint8_t colour) {
  uint8_t* const p = pixelAt(page, x, y);
  if (p) storePixel(plane_.kind, p, colour);
}

inline uint8_t VideoAdapter::readPixel(uint8_t page, uint16_t x, uint16_t y) const {
  const uint8_t* const p = pixelAt(page, x, y);
  return p ? *p : 0;
}

// Where the test passes the mode is packed: pixelAt's sum with one byte a pixel.
inline void VideoAdapter::serve(RegisterSet& r) {
  if ((r.AX & 0xFE00) == packedPixelFunctions_) {
    const PixelPlane& p = plane_;
    const uint8_t page = High(r.BX);
    if (page < p.pages && r.CX < p.width && r.DX < p.height) {
      uint8_t& pixel = p.base[page * p.pageStride + r.DX * p.lineStride + r.CX];
      if (r.AX & 0x0100) {
        SetLow(r.AX, pixel);  // 0Dh
      } else {
        pixel = Low(r.AX);  // 0Ch
      }
      return;
    }
  }
  serveBySwitch(r);
}

inline VideoState VideoAdapter::videoState() const {
  return {memory_.read8(kBiosDataSegment, kBdaVideoMode),
          static_cast<uint8_t>(memory_.read16(kBiosDataSegment, kBdaColumns)), activePage_};
}

}  // namespace pc
