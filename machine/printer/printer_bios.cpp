/*
 * Serves int 17h and the text channel, whose bytes meet in write() and go to one PrinterSink in
 * order. The first write after a reset reads the environment and aims the sink, so later changes
 * to the variables wait for the next reset. Only printText counts columns; characters printed
 * through int 17h leave the count as it is.
 */
#include "machine/printer/printer_bios.h"

#include <charconv>

#include "machine/machine.h"

namespace pc {

namespace {
constexpr uint8_t kUnlimitedWidth = 255;
constexpr uint8_t kDefaultWidth = 80;

bool StartsNewLine(char c) {
  return c == '\r' || c == '\n' || c == '\f';
}
}  // namespace

PrinterBios::PrinterBios(Machine& machine) : machine_(machine), sink_(machine.terminal()) {}

void PrinterBios::reset() {
  // Aiming at an empty destination closes the running output and clears a failure; no file is
  // opened, since the sink opens at a write.
  sink_.aim(PrinterDestination{});
  aimed_ = false;
  lineWidth_ = kDefaultWidth;
  column_ = 0;
}

PrinterDestination PrinterBios::destinationFromEnvironment() {
  PrinterDestination destination;
  const Environment& environment = machine_.environment();
  if (const auto command = environment.get(kPrinterCommandVariable))
    destination.command = SplitCommandWords(*command);
  const auto file = environment.get(kPrinterFileVariable);
  // Joining with an absolute path yields that path alone, so the variable may also name a file
  // elsewhere.
  destination.file = machine_.currentDirectory() /
                     (file && !file->empty() ? *file : std::string(kDefaultPrinterFile));
  destination.workingDirectory = machine_.currentDirectory();
  destination.limit = kDefaultPrinterLimit;
  if (const auto limit = environment.get(kPrinterLimitVariable)) {
    std::uint64_t bytes = 0;
    const auto [end, ec] = std::from_chars(limit->data(), limit->data() + limit->size(), bytes);
    // The number must fill the whole value: "64k" stops early, an overflowing number sets ec, and
    // both leave the default limit in place.
    if (limit->empty() || ec != std::errc{} || end != limit->data() + limit->size() || bytes == 0)
      machine_.terminal().writeErr(std::string("printer: warning: ") + kPrinterLimitVariable +
                                   " is not a whole number of bytes above 0; it is ignored\n");
    else
      destination.limit = bytes;
  }
  return destination;
}

void PrinterBios::write(std::string_view bytes) {
  if (!aimed_) sink_.aim(destinationFromEnvironment());
  aimed_ = true;
  sink_.write(bytes);
}

void PrinterBios::serve(RegisterSet& r) {
  if (r.DX != 0) return;
  switch (High(r.AX)) {
    case 0x00: SetHigh(r.AX, printCharacter(Low(r.AX))); break;  // print character
    case 0x01: SetHigh(r.AX, initialize()); break;               // initialize printer
    case 0x02: SetHigh(r.AX, status()); break;                   // read status
    default: break;  // no such function: returns untouched
  }
}

uint8_t PrinterBios::printCharacter(uint8_t byte) {
  const char c = static_cast<char>(byte);
  write(std::string_view(&c, 1));
  return status();
}

// Initializing does not clear a failure or end the job; reset() does that.
uint8_t PrinterBios::initialize() {
  return status();
}

uint8_t PrinterBios::status() const {
  return sink_.failed() ? kPrinterFailed : kPrinterReady;
}

void PrinterBios::printText(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (const char c : text) {
    if (StartsNewLine(c)) {
      column_ = 0;
    } else {
      // The test comes before the byte is added, so at width 80 a line of exactly 80 bytes
      // followed by CR gets no extra line end; an 81st printing byte does.
      if (lineWidth_ != kUnlimitedWidth && column_ >= lineWidth_) {
        out += "\r\n";
        column_ = 0;
      }
      // The count stops at 255, as a further step would wrap the 8-bit column to 0 and hide an
      // overlong line from a width set later.
      if (column_ < kUnlimitedWidth) ++column_;
    }
    out += c;
  }
  write(out);
}

void PrinterBios::setLineWidth(uint8_t width) {
  // Width 0 would put a line end before every ordinary byte, even the first of a line.
  lineWidth_ = width == 0 ? 1 : width;
}

}  // namespace pc
