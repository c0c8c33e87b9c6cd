#include "graphics/display/interrupts.h"
#include "graphics/printer/printer.h"

namespace vorpex {

void SendToPrinter(std::string_view text) {
  for (const char c : text) {
    graphicsState.inRegs.AX = static_cast<uint8_t>(c);  // AH = 00h print character, AL = byte
    graphicsState.inRegs.DX = 0;                        // printer 0
    Interrupt(0x17);
  }
}

}  // namespace vorpex
