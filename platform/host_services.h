// The host services of the machine bound to the program, as a program of its time had them:
// the console and the host terminal under it, the key poll, the printer device "LPT1:", the
// near and far heaps and the environment. Out of line: none of them is on a pixel's path.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace pc {

class BlockAllocator;
class Console;
class Terminal;

Console& ProgramConsole();
// The host terminal, for the platform's own words on stderr and what it knows of stdin.
Terminal& HostTerminal();

// The key waiting, or the empty string when none is (see Keyboard::poll).
std::string PollKey();

// Writes the bytes to the printer as text (line ends only as the line width asks for).
void PrintToLpt1(std::string_view text);
// The device's line width in bytes; 255 means no line end is ever inserted.
void SetLpt1Width(uint8_t width);

BlockAllocator& NearHeap();  // bytes of the data segment
BlockAllocator& FarHeap();   // paragraphs
// Bytes in the longest free run of the far heap: the free memory for arrays.
uint32_t FreeArrayBytes();

std::optional<std::string> EnvironmentValue(std::string_view name);

}  // namespace pc
