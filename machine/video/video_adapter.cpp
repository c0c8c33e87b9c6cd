// The card itself: power-on state, ports, memory routing through the windows, mode sets.
#include "machine/video/video_adapter.h"

#include <algorithm>
#include <cstring>

#include "machine/front_end.h"
#include "machine/machine.h"
#include "machine/video/screenshot.h"
#include "machine/video/video_rom.h"
#include "platform/core/memory_map.h"
#include "platform/core/program_stop.h"

namespace pc {

namespace {

constexpr uint32_t kVideoRange = Memory::kVideoEnd - Memory::kVideoStart;
constexpr uint32_t kTextBufferStart = 0xB8000;
constexpr uint8_t kKeepPaletteBit = 0x08;  // BIOS data 89h: no default palette on a mode set
constexpr uint8_t kNoClearBit = 0x80;      // BIOS data 87h: the last mode set kept memory

}  // namespace

VideoAdapter::VideoAdapter(Machine& machine) : machine_(machine), memory_(machine.memory()) {}

void VideoAdapter::reset() {
  const auto choice = machine_.environment().get("VORPEX_ADAPTER");
  profileError_.clear();
  profileBroken_ = false;
  profile_ = *BuiltInProfile("a");
  if (choice && !choice->empty()) {
    try {
      profile_ = LoadAdapterProfile(*choice);
    } catch (const std::runtime_error& e) {
      profileError_ = e.what();  // reported by the first video BIOS call
      profileBroken_ = true;
    }
  }
  screenshotPath_ = machine_.environment().get("VORPEX_SCREENSHOT").value_or("");
  mode_ = nullptr;
  vram_.reset(2 * static_cast<size_t>(profile_.vramBytes()));
  layOutPixels();
  dac_.reset();
  attributes_.reset();
  activePage_ = 0;
  WriteVideoRom(memory_, profile_);
  memory_.setVideoHandler(this);
  memory_.write8(kBiosDataSegment, kBdaVideoControl, 0x11);  // VGA active, 400-line text
  memory_.write8(kBiosDataSegment, 0x87, 0x60);              // EGA miscellaneous flags
  setMode(0x03, true);
}

uint8_t VideoAdapter::inPort(uint16_t port) {
  switch (port) {
    case 0x3C1: return attributes_.portRead();
    case 0x3C7: return dac_.state();
    case 0x3C8: return dac_.writeIndex();
    case 0x3C9: return dac_.readData();
    case 0x3DA:
      // Input status: reading puts the attribute port back to index; retrace comes and goes so
      // that loops waiting for it end.
      attributes_.resetFlipFlop();
      statusToggle_ ^= 0x09;
      return statusToggle_;
    default: return 0xFF;
  }
}

void VideoAdapter::outPort(uint16_t port, uint8_t value) {
  switch (port) {
    case 0x3C0: attributes_.portWrite(value); break;
    case 0x3C7: dac_.setReadIndex(value); break;
    case 0x3C8: dac_.setWriteIndex(value); break;
    case 0x3C9: dac_.writeData(value); break;
    default: break;
  }
}

// Unmapped pages: planar modes (eight pixels per byte of a plane, as the VGA's default read
// and write modes show them: reads give plane 0, writes store colour 15 under set bits and 0
// under clear ones), and window parts that lie past the end of video memory.
uint8_t VideoAdapter::readUnmapped(uint32_t address) {
  if (mode_->kind != ModeKind::kPlanar16) return 0xFF;
  const auto at = windowedAddress(address, vesa::kWindowReadable);
  if (!at) return 0xFF;
  const uint8_t* pixels = &vram_[static_cast<size_t>(*at) * 8];
  uint8_t value = 0;
  for (int i = 0; i < 8; ++i) value = static_cast<uint8_t>((value << 1) | (pixels[i] & 1));
  return value;
}

void VideoAdapter::writeUnmapped(uint32_t address, uint8_t value) {
  if (mode_->kind != ModeKind::kPlanar16) return;
  const auto at = windowedAddress(address, vesa::kWindowWritable);
  if (!at) return;
  uint8_t* pixels = &vram_[static_cast<size_t>(*at) * 8];
  for (int i = 0; i < 8; ++i) pixels[i] = (value >> (7 - i)) & 1 ? 0x0F : 0x00;
}

int VideoAdapter::windowAt(uint32_t address, uint8_t access) const {
  for (int w = 0; w < 2; ++w) {
    if ((windows_.attributes[w] & (vesa::kWindowSupported | access)) !=
        (vesa::kWindowSupported | access))
      continue;
    const uint32_t start = static_cast<uint32_t>(windows_.segment[w]) << 4;
    if (address >= start && address - start < windows_.size) return w;
  }
  return -1;
}

std::optional<uint32_t> VideoAdapter::windowedAddress(uint32_t address, uint8_t access) const {
  const int w = windowAt(address, access);
  if (w < 0) return std::nullopt;
  return vramAddress(w, address - (static_cast<uint32_t>(windows_.segment[w]) << 4));
}

// Packed and direct-colour modes map every 1 KiB page straight into video memory; text modes
// map the text buffer; planar modes and parts past the end of memory stay with the handler.
// Which window serves each page is fixed for the mode; a window move only remaps its pages.
void VideoAdapter::mapWindows() {
  memory_.unmapVideo();
  if (mode_->kind == ModeKind::kPlanar16) return;
  if (mode_->isText()) {
    memory_.mapVideoRun((kTextBufferStart - Memory::kVideoStart) >> Memory::kPageBits,
                        Memory::kVideoPages, vram_.data(), Memory::kVideoEnd - kTextBufferStart);
    return;
  }
  for (uint32_t page = 0; page < Memory::kVideoPages; ++page) {
    const uint32_t address = Memory::kVideoStart + page * Memory::kPageSize;
    windows_.readOwner[page] = static_cast<int8_t>(windowAt(address, vesa::kWindowReadable));
    windows_.writeOwner[page] = static_cast<int8_t>(windowAt(address, vesa::kWindowWritable));
  }
  for (int w = 0; w < 2; ++w) {
    const PageRange pages = windowPages(w);
    bool alone = pages.count > 0;
    for (uint32_t page = pages.first; page < pages.first + pages.count; ++page)
      alone &= windows_.readOwner[page] == w && windows_.writeOwner[page] == w;
    windows_.alone[w] = alone;
  }
  mapPages(0, Memory::kVideoPages);
  static_assert(kVideoRange % Memory::kPageSize == 0);
}

// Through window w, page p of A000h-BFFFFh shows video memory from origin[w] + p KiB on. The
// pages a window serves lie inside it, so only the end of video memory cuts them off. A mode
// set maps every page here, and a move of a window that shares its pages with the other.
void VideoAdapter::mapPages(uint32_t first, uint32_t count) {
  std::array<int64_t, 2> origin{};
  for (size_t w = 0; w < origin.size(); ++w)
    origin[w] = static_cast<int64_t>(windows_.position[w]) * windows_.granularity -
                ((static_cast<int64_t>(windows_.segment[w]) << 4) - Memory::kVideoStart);
  const int64_t end = layout_.cpuBytes;
  uint8_t* const vram = vram_.data();
  const auto pointer = [&origin, end, vram](int window, uint32_t page) -> uint8_t* {
    if (window < 0) return nullptr;
    const int64_t at = origin[window] + static_cast<int64_t>(page) * Memory::kPageSize;
    return at < end ? vram + at : nullptr;
  };
  // Where one window both reads and writes a page its pointer is worked out once.
  const uint32_t last = std::min(first + count, Memory::kVideoPages);
  for (uint32_t page = first; page < last; ++page) {
    const int reader = windows_.readOwner[page];
    const int writer = windows_.writeOwner[page];
    uint8_t* const read = pointer(reader, page);
    memory_.mapVideoPage(page, read, writer == reader ? read : pointer(writer, page));
  }
}

VideoAdapter::PageRange VideoAdapter::windowPages(int window) const {
  const uint32_t start = static_cast<uint32_t>(windows_.segment[window]) << 4;
  if (start < Memory::kVideoStart || start >= Memory::kVideoEnd) return {};
  const uint32_t first = (start - Memory::kVideoStart) >> Memory::kPageBits;
  return {first, std::min(windows_.size >> Memory::kPageBits, Memory::kVideoPages - first)};
}

// A window that alone serves its pages shows video memory from its position on through all of
// them (setWindow has checked that the position lies inside video memory).
void VideoAdapter::remapWindow(int window) {
  if (mode_->isText() || mode_->kind == ModeKind::kPlanar16) return;
  const PageRange pages = windowPages(window);
  if (!windows_.alone[window]) {
    mapPages(pages.first, pages.count);
    return;
  }
  const uint32_t at = windows_.position[window] * windows_.granularity;
  memory_.mapVideoRun(pages.first, pages.count, &vram_[at], layout_.cpuBytes - at);
}

bool VideoAdapter::setMode(uint16_t number, bool clear) {
  const CardMode* card = profile_.findMode(number);
  if (!card) return false;
  const ModeLayout layout = LayOutMode(card->mode, profile_.vramBytes());
  if (layout.pages == 0) return false;
  if (mode_ && !mode_->isText() && !screenshotPath_.empty()) saveLeavingPicture();
  mode_ = &card->mode;
  layout_ = layout;
  layOutPixels();
  activePage_ = 0;
  detail::MarkVideoStateChanged(machine_.view());
  windows_ = {};
  if (mode_->isText()) {
    windows_.attributes = {0, 0};
  } else {
    const WindowLayout& w = profile_.windowsOf(*card);
    windows_.attributes = {w.attributesA, w.attributesB};
    windows_.segment = {w.segmentA, w.segmentB};
    windows_.granularity = w.granularity_kb * 1024u;
    windows_.size = w.size_kb * 1024u;
  }
  if (clear) clearPages();
  if (!(memory_.read8(kBiosDataSegment, kBdaVideoControl) & kKeepPaletteBit)) loadDefaultPalette();
  writeModeBiosData();
  const uint8_t misc = memory_.read8(kBiosDataSegment, 0x87);
  memory_.write8(kBiosDataSegment, 0x87,
                 static_cast<uint8_t>((misc & ~kNoClearBit) | (clear ? 0 : kNoClearBit)));
  mapWindows();
  machine_.showScreen(ScreenMoment::kModeSet);
  return true;
}

// VORPEX_SCREENSHOT: the graphics picture that a mode set is about to replace.
void VideoAdapter::saveLeavingPicture() {
  try {
    SaveScreenshot(machine_, screenshotPath_);
  } catch (const std::runtime_error& e) {
    machine_.terminal().writeErr(std::string("VORPEX_SCREENSHOT: ") + e.what() + "\n");
  }
}

void VideoAdapter::clearPages() {
  const size_t bytes = static_cast<size_t>(layout_.pages) * layout_.pageStride;
  if (!mode_->isText()) {
    vram_.zero(bytes);
    return;
  }
  // A blank cell (a space, light grey on black) everywhere: the first one written, then copied
  // over twice the length each time.
  if (bytes == 0) return;
  vram_[0] = ' ';
  vram_[1] = 0x07;
  for (size_t done = 2; done < bytes; done *= 2)
    std::memcpy(&vram_[done], &vram_[0], std::min(done, bytes - done));
}

void VideoAdapter::loadDefaultPalette() {
  if (mode_->kind == ModeKind::kText || mode_->kind == ModeKind::kPlanar16) {
    const auto& registers = DefaultPaletteRegisters();
    for (uint8_t i = 0; i < 16; ++i) attributes_.setReg(i, registers[i]);
    attributes_.setReg(AttributeController::kOverscan, registers[16]);
    for (uint8_t i = 0; i < 64; ++i) dac_.setEntry(i, EgaColour(i));
    return;
  }
  for (uint8_t i = 0; i < 16; ++i) attributes_.setReg(i, i);
  attributes_.setReg(AttributeController::kOverscan, 0);
  const DacTable& table = Default256ColourDac();
  for (int i = 0; i < 256; ++i) dac_.setEntry(static_cast<uint8_t>(i), table[i]);
}

void VideoAdapter::writeModeBiosData() {
  Memory& m = memory_;
  const uint16_t bda = kBiosDataSegment;
  m.write8(bda, kBdaVideoMode, static_cast<uint8_t>(mode_->number));
  m.write16(bda, kBdaColumns, mode_->columns());
  m.write16(bda, kBdaPageSize,
            static_cast<uint16_t>(std::min<uint32_t>(layout_.pageBytes, 0xFFFF)));
  m.write16(bda, kBdaPageOffset, 0);
  for (uint16_t page = 0; page < kMaxPages; ++page)
    m.write16(bda, kBdaCursorPositions + 2 * page, 0);
  m.write16(bda, kBdaCursorShape, 0x0607);
  m.write8(bda, kBdaActivePage, 0);
  m.write16(bda, 0x63, 0x3D4);  // CRT controller port
  m.write8(bda, kBdaRowsMinusOne, static_cast<uint8_t>(mode_->rows() - 1));
  m.write16(bda, kBdaCharHeight, mode_->charHeight);
  // Vector 43h: the font of the mode's character height.
  m.write16(0x43 * 4, RomFontOffset(mode_->charHeight));
  m.write16(0x43 * 4 + 2, kVideoRomSegment);
}

void VideoAdapter::showPage(uint8_t page) {
  if (page >= layout_.pages) return;
  activePage_ = page;
  detail::MarkVideoStateChanged(machine_.view());
  memory_.write8(kBiosDataSegment, kBdaActivePage, page);
  const uint32_t start = mode_->isText() ? page * layout_.pageBytes : 0;
  memory_.write16(kBiosDataSegment, kBdaPageOffset, static_cast<uint16_t>(start));
}

}  // namespace pc
