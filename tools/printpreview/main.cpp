// vorpex-printpreview: renders a printer stream as PNG pages, so a dump can be seen without a
// printer.
#include <cstdio>
#include <iostream>
#include <new>
#include <string>
#include <vector>

#include "host/command_line.h"
#include "host/told_failures.h"
#include "tools/printpreview/byte_source.h"
#include "tools/printpreview/png_page.h"
#include "tools/printpreview/printer_stream.h"

namespace {

// At one bit a dot, 134217728 dots take 16777216 bytes, the 16 MiB named here. The limits are
// plain text in this string, so a change to the checks that enforce them has to be repeated here.
constexpr const char* kUsage =
    "Usage: vorpex-printpreview [OPTION]... STREAM OUTPUT\n"
    "Renders a printer stream as PNG pages, one pixel per printer dot, black where a dot is\n"
    "printed, at the stream's own dot densities:\n"
    "  PCL raster graphics            the resolution the stream sets, both ways\n"
    "  ESC/P 24-pin bit image mode 39 180 x 180 dots per inch\n"
    "  8-pin double density ESC L     120 x 72 dots per inch\n"
    "Each page is written as OUTPUT-1.png, OUTPUT-2.png, ...; STREAM - reads stdin.\n"
    "\n"
    "Options:\n"
    "      --ibm      an 8-pin printer with IBM line spacing: ESC A n is stored and ESC 2\n"
    "                 brings it into force (the default is Epson: ESC A n at once, ESC 2 is\n"
    "                 1/6 inch)\n"
    "  -h, --help     show this help and exit\n"
    "      --version  show the version and exit\n"
    "\n"
    "A page is at most 65535 dots across or down and 134217728 dots in all (16 MiB held\n"
    "at a time). A stream with anything else, or a larger page, is rejected with the byte\n"
    "offset; the pages finished before it are written; exit status 1. The stream is read as\n"
    "it is drawn, so it may be of any length; a stream that cannot be read: exit status 2.\n";

int Run(int argc, char** argv) {
  // The result is a variant: an int is an exit status to return at once, otherwise it holds the
  // options and the two operands that names[0] and names[1] rely on.
  const auto arguments = pc::ReadCommandLine({.program = "vorpex-printpreview",
                                              .help = kUsage,
                                              .options = {{"--ibm"}},
                                              .fewestOperands = 2,
                                              .mostOperands = 2,
                                              .operands = "STREAM and OUTPUT"},
                                             argc, argv);
  if (const int* status = std::get_if<int>(&arguments)) return *status;
  const auto& [options, names] = std::get<pc::CommandLineArguments>(arguments);
  const auto rules = options.contains("--ibm") ? printpreview::LineSpacingRules::kIbm
                                               : printpreview::LineSpacingRules::kEpson;
  const std::string& streamName = names[0];
  const std::string& output = names[1];
  // OUTPUT starts the names of several files.
  if (output == "-")
    return pc::UsageError("vorpex-printpreview",
                          "OUTPUT starts the pages' file names; it cannot be stdout (-)");

  // Opened before any page is drawn. A failure to open gives status 1 here, while a failure during
  // reading arrives as ReadError and gives status 2.
  printpreview::FileSource stream(streamName);
  if (!stream.isOpen()) {
    std::cerr << "vorpex-printpreview: cannot open " << streamName << "\n";
    return 1;
  }

  // Handlers are tried in order, so std::exception has to stay last: std::bad_alloc derives from
  // it and would otherwise end in status 1 instead of 2. It also takes the std::runtime_error that
  // WritePagePng throws.
  try {
    // Counted up before use, so names start at 1: with OUTPUT dump the first two pages become
    // dump-1.png and dump-2.png.
    std::size_t written = 0;
    // Each page is written as soon as the stream has finished it.
    const auto writePage = [&](const printpreview::DotPage& page) {
      const std::string name = output + "-" + std::to_string(++written) + ".png";
      printpreview::WritePagePng(page, name);
      // std::endl flushes the line, so the pages already written are reported before a later error
      // goes to std::cerr.
      std::cout << name << ": " << page.width() << " x " << page.height() << " dots at "
                << page.dpiX() << " x " << page.dpiY() << " dpi" << std::endl;
    };
    // Zero pages counts as a failure: a stream of form feeds alone creates no file and ends with
    // status 1.
    if (printpreview::ReadPrinterStream(stream, rules, writePage) == 0) {
      std::cerr << "vorpex-printpreview: " << streamName << ": the stream prints no graphics\n";
      return 1;
    }
  } catch (const printpreview::StreamError& e) {
    std::cerr << "vorpex-printpreview: " << streamName << ": offset " << e.offset() << ": "
              << e.what() << "\n";
    return 1;
  } catch (const printpreview::ReadError& e) {
    std::cerr << "vorpex-printpreview: " << e.what() << "\n";
    return 2;
  } catch (const std::bad_alloc&) {
    std::cerr << "vorpex-printpreview: out of memory\n";
    return 2;
  } catch (const std::exception& e) {
    std::cerr << "vorpex-printpreview: " << e.what() << "\n";
    return 1;
  }
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  // Exceptions raised outside Run's try block, for example while the command line is read, leave
  // Run and reach this wrapper.
  return pc::RunTellingFailures("vorpex-printpreview", [&] { return Run(argc, argv); });
}
