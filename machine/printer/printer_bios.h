// The first parallel printer: the printer BIOS (int 17h) and the program's text channel to the
// device "LPT1:". Both feed one ordered byte sink, chosen from the environment by the first
// byte after a reset:
//   VORPEX_PRINTER_COMMAND  a command (words split at blanks, no shell) fed through a pipe
//   VORPEX_PRINTER_FILE     the file to write, relative to the current directory
//   neither                 the file LPT1.PRN in the current directory
#pragma once

#include <cstdint>
#include <string_view>

#include "machine/printer/printer_sink.h"
#include "platform/core/registers.h"

namespace pc {

class Machine;

inline constexpr const char* kPrinterCommandVariable = "VORPEX_PRINTER_COMMAND";
inline constexpr const char* kPrinterFileVariable = "VORPEX_PRINTER_FILE";
inline constexpr const char* kDefaultPrinterFile = "LPT1.PRN";
// The most bytes a run prints (to the file or the command), unless this variable sets another.
inline constexpr const char* kPrinterLimitVariable = "VORPEX_PRINTER_LIMIT";
inline constexpr std::uint64_t kDefaultPrinterLimit = std::uint64_t{64} << 20;  // 64 MiB

// Printer status bits as int 17h returns them in AH.
inline constexpr uint8_t kPrinterNotBusy = 0x80;
inline constexpr uint8_t kPrinterSelected = 0x10;
inline constexpr uint8_t kPrinterIoError = 0x08;
inline constexpr uint8_t kPrinterTimeOut = 0x01;
inline constexpr uint8_t kPrinterReady = kPrinterNotBusy | kPrinterSelected;
inline constexpr uint8_t kPrinterFailed = kPrinterIoError | kPrinterTimeOut;

class PrinterBios {
 public:
  explicit PrinterBios(Machine& machine);

  // Ends the output so far (the file is closed, a command is waited for); the next byte starts
  // a new job. The text channel's width returns to 80.
  void reset();
  // int 17h on printer 0; other printer numbers are not attached and change nothing.
  void serve(RegisterSet& r);

  // Typed services of int 17h; each returns the status byte.
  uint8_t printCharacter(uint8_t byte);  // 00h
  uint8_t initialize();                  // 01h
  uint8_t status() const;                // 02h

  // The text channel "LPT1:": bytes go out unchanged, except that once a line holds `width`
  // bytes a CR LF is put in before the next one. CR, LF and FF start a new line. Width 255
  // never inserts a line end.
  void printText(std::string_view text);
  void setLineWidth(uint8_t width);

 private:
  void write(std::string_view bytes);
  PrinterDestination destinationFromEnvironment();

  Machine& machine_;
  PrinterSink sink_;
  bool aimed_ = false;  // the sink is aimed at this job's destination
  uint8_t lineWidth_ = 80;
  uint8_t column_ = 0;
};

}  // namespace pc
