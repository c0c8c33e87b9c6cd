/*
 * Passes the platform's calls for console, keys, printer, heaps and environment to the current
 * machine, which is looked up anew on each call, so no reference is kept here.
 */
#include "platform/host_services.h"

#include "machine/console/machine_console.h"
#include "machine/keyboard/keyboard.h"
#include "machine/machine.h"

namespace pc {

Console& ProgramConsole() {
  return CurrentMachine().console();
}

Terminal& HostTerminal() {
  return CurrentMachine().terminal();
}

std::string PollKey() {
  return CurrentMachine().keyboard().poll();
}

void PrintToLpt1(std::string_view text) {
  CurrentMachine().printer().printText(text);
}

void SetLpt1Width(uint8_t width) {
  CurrentMachine().printer().setLineWidth(width);
}

BlockAllocator& NearHeap() {
  return CurrentMachine().nearHeap();
}

BlockAllocator& FarHeap() {
  return CurrentMachine().farHeap();
}

// Measures the longest free run, not the sum of all free blocks.
uint32_t FreeArrayBytes() {
  return CurrentMachine().freeArrayBytes();
}

std::optional<std::string> EnvironmentValue(std::string_view name) {
  return CurrentMachine().environment().get(name);
}

}  // namespace pc
