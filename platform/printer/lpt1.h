// The program's text output to the printer device "LPT1:", on the machine bound to the program.
#pragma once

#include <cstdint>
#include <string_view>

#include "platform/platform.h"
#include "platform/printer/printer_bios.h"

namespace pc {

// Writes the bytes to the printer as text (line ends only as the line width asks for).
inline void PrintToLpt1(std::string_view text) {
  CurrentMachine().printer().printText(text);
}
// The device's line width in bytes; 255 means no line end is ever inserted.
inline void SetLpt1Width(uint8_t width) {
  CurrentMachine().printer().setLineWidth(width);
}

}  // namespace pc
