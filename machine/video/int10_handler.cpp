// Interrupt 10h: one switch on AH (then AL) that unpacks the registers, calls the typed
// service and writes its results back. Unknown functions leave the registers as they were, as
// a BIOS does; unknown VESA sub-functions answer AX = 014Fh; without VESA, 4Fh is unknown.
#include <array>
#include <vector>

#include "machine/machine.h"
#include "machine/video/video_adapter.h"
#include "platform/core/memory.h"
#include "platform/core/program_stop.h"

namespace pc {

namespace {

// The decoders below that build buffers stay out of line (noinline), and so does the stop for
// a bad profile: inlined, their stack frames would be set up on every call, the pixel
// functions' included.

[[noreturn, gnu::noinline]] void StopForProfile(const std::string& error) {
  throw ProgramStop(error, 2);
}

std::vector<uint8_t> ReadBytes(const Memory& memory, uint16_t segment, uint16_t offset,
                               size_t count) {
  std::vector<uint8_t> bytes(count);
  for (size_t i = 0; i < count; ++i)
    bytes[i] = memory.read8(segment, static_cast<uint16_t>(offset + i));
  return bytes;
}

[[gnu::noinline]] void ServePalette(VideoAdapter& video, const Memory& memory, RegisterSet& r) {
  switch (Low(r.AX)) {
    case 0x00: video.setPaletteRegister(Low(r.BX), High(r.BX)); break;  // set one register
    case 0x01: video.setPaletteRegister(0x11, High(r.BX)); break;       // overscan
    case 0x02: {                                                        // all registers
      const auto bytes = ReadBytes(memory, r.ES, r.DX, 17);
      video.setAllPaletteRegisters(std::span<const uint8_t, 17>(bytes.data(), 17));
      break;
    }
    case 0x07: SetHigh(r.BX, video.paletteRegister(Low(r.BX))); break;  // read one register
    case 0x10:                                                          // set one DAC register
      video.setDacRegister(Low(r.BX), {High(r.DX), High(r.CX), Low(r.CX)});
      break;
    case 0x12: {  // set a block of DAC registers from ES:DX, three bytes each
      const auto bytes = ReadBytes(memory, r.ES, r.DX, static_cast<size_t>(r.CX) * 3);
      std::vector<DacColour> colours(r.CX);
      for (size_t i = 0; i < colours.size(); ++i)
        colours[i] = {bytes[3 * i], bytes[3 * i + 1], bytes[3 * i + 2]};
      video.setDacBlock(Low(r.BX), colours);
      break;
    }
    case 0x15: {  // read one DAC register
      const DacColour c = video.dacRegister(Low(r.BX));
      SetHigh(r.DX, c.red);
      r.CX = Word(c.green, c.blue);
      break;
    }
    default: break;
  }
}

// Write string from ES:BP; AL bit 0 moves the cursor, bit 1 pairs attributes.
[[gnu::noinline]] void ServeWriteString(VideoAdapter& video, const Memory& memory,
                                        const RegisterSet& r) {
  const uint8_t al = Low(r.AX);
  if (al > 3) return;
  const size_t bytes = static_cast<size_t>(r.CX) * (al & 2 ? 2 : 1);
  const auto text = ReadBytes(memory, r.ES, r.BP, bytes);
  video.writeString(High(r.BX), Low(r.BX), High(r.DX), Low(r.DX), text, al & 2, al & 1);
}

void ServeVesa(VideoAdapter& video, RegisterSet& r) {
  VesaStatus status = VesaStatus::kFailed;
  switch (Low(r.AX)) {
    case 0x00: status = video.controllerInfo(r.ES, r.DI); break;
    case 0x01: status = video.modeInfo(r.CX, r.ES, r.DI); break;
    case 0x02: status = video.setVesaMode(r.BX); break;
    case 0x03:
      r.BX = video.currentVesaMode();
      status = VesaStatus::kSuccess;
      break;
    case 0x05:
      if (High(r.BX) == 0) {
        status = video.setWindow(Low(r.BX), r.DX);
      } else if (High(r.BX) == 1) {
        const auto position = video.windowPosition(Low(r.BX));
        if (position) r.DX = *position;
        status = position ? VesaStatus::kSuccess : VesaStatus::kFailed;
      }
      break;
    default: break;
  }
  r.AX = static_cast<uint16_t>(status);
}

}  // namespace

void VideoAdapter::serveBySwitch(RegisterSet& r) {
  if (profileBroken_) StopForProfile(profileError_);
  const uint8_t al = Low(r.AX);
  switch (High(r.AX)) {
    case 0x00: setMode(al & 0x7F, !(al & 0x80)); break;  // set mode; bit 7 keeps memory
    case 0x01: setCursorShape(High(r.CX), Low(r.CX)); break;
    case 0x02: setCursor(High(r.BX), High(r.DX), Low(r.DX)); break;
    case 0x03: {  // read cursor position and shape
      const CursorState c = cursor(High(r.BX));
      r.DX = Word(c.row, c.column);
      r.CX = Word(c.startLine, c.endLine);
      break;
    }
    case 0x05: showPage(al); break;
    case 0x08: {  // read character and attribute at the cursor
      const TextCell cell = readCharacter(High(r.BX));
      r.AX = Word(cell.attribute, cell.character);
      break;
    }
    case 0x09: writeCharacter(High(r.BX), al, Low(r.BX), r.CX, false); break;
    case 0x0A: writeCharacter(High(r.BX), al, Low(r.BX), r.CX, true); break;
    case 0x0C: writePixel(High(r.BX), r.CX, r.DX, al); break;  // where serve leaves them
    case 0x0D: SetLow(r.AX, readPixel(High(r.BX), r.CX, r.DX)); break;
    case 0x0E: teletype(High(r.BX), al, Low(r.BX)); break;
    case 0x0F: {  // video state
      const uint8_t bl = Low(r.BX);
      const VideoState s = videoState();
      r.AX = Word(s.columns, s.mode);
      r.BX = Word(s.activePage, bl);
      break;
    }
    case 0x10: ServePalette(*this, memory_, r); break;
    case 0x11:  // font information: AL = 30h, BH = which font
      if (al == 0x30) {
        const FontInfo f = fontInfo(High(r.BX));
        r.ES = f.segment;
        r.BP = f.offset;
        r.CX = f.charHeight;
        SetLow(r.DX, f.rowsMinusOne);
      }
      break;
    case 0x13: ServeWriteString(*this, memory_, r); break;
    case 0x1A:  // display combination: a VGA with a colour display
      if (al == 0x00) {
        SetLow(r.AX, 0x1A);
        r.BX = 0x0008;
      }
      break;
    case 0x4F:
      if (profile_.vesa) ServeVesa(*this, r);
      break;
    default: break;
  }
}

}  // namespace pc
