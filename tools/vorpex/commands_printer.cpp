// Printer output and the laser and dot-matrix dumps.
#include "graphics/printer/printer.h"
#include "tools/vorpex/command.h"

namespace vorpex_tool {

const CommandList& PrinterCommands() {
  using namespace vorpex;
  // A script gives its arguments in signature order, so the names must follow it too: formFeed
  // ends the list for DumpTo24Pin but stands before printerType for DumpTo8Pin.
  static const CommandList list = {
      MakeCommand("SendToPrinter", &SendToPrinter, "text"),
      MakeCommand("DumpToLaser", &DumpToLaser, "x1 y1 x2 y2 resolution formFeed"),
      MakeCommand("DumpTo24Pin", &DumpTo24Pin, "x1 y1 x2 y2 formFeed"),
      MakeCommand("DumpTo8Pin", &DumpTo8Pin, "x1 y1 x2 y2 formFeed printerType"),
  };
  return list;
}

}  // namespace vorpex_tool
