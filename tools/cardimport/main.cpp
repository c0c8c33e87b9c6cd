// vorpex-cardimport: turns the dump of a real card's VESA BIOS answers into a profile file that
// describes the same card key by key, for VORPEX_ADAPTER or the runner's .adapter.
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <stdexcept>
#include <string>
#include <vector>

#include "host/command_line.h"
#include "host/told_failures.h"
#include "host/user_file.h"
#include "machine/video/card_dump.h"
#include "machine/video/profile_writer.h"

namespace {

constexpr const char* kUsage =
    "Usage: vorpex-cardimport [OPTION] DUMP PROFILE\n"
    "Reads the card dump DUMP (a \"vbe-dump 1\" file: the 4F00h block, the mode list and the\n"
    "4F01h block of each mode) and writes the profile file PROFILE that gives the same card:\n"
    "its version, memory and windows, each mode's model, resolution, cell, attributes and\n"
    "windows, and the blocks' other bytes as they are. PROFILE must not exist yet.\n"
    "DUMP is a regular file of at most 1 MiB, or - for stdin; PROFILE - writes stdout.\n"
    "\n"
    "Options:\n"
    "  -h, --help     show this help and exit\n"
    "      --version  show the version and exit\n"
    "\n"
    "Exit status: 0 when written, 2 for a bad dump (the message names the line and the\n"
    "reason) or a file that cannot be read or written.\n";

// Returns the exit status so that callers can write "return Fail(...)". The message goes to stderr
// because stdout may be carrying the profile.
int Fail(const std::string& message) {
  std::fprintf(stderr, "vorpex-cardimport: %s\n", message.c_str());
  return 2;
}

// The dump DUMP names: a user file, or stdin for -, of at most kUserFileLimit bytes either way.
std::string ReadDump(const std::string& path) {
  if (path != "-") return pc::ReadUserFile(path);
  // One byte more than the limit is asked for, so that input of exactly the limit passes while
  // anything longer fills the buffer and is refused.
  std::string text(pc::kUserFileLimit + 1, '\0');
  std::cin.read(text.data(), static_cast<std::streamsize>(text.size()));
  // A short read only sets the stream's fail state; gcount gives the bytes that did arrive, and
  // the unused tail is cut off.
  text.resize(static_cast<std::size_t>(std::cin.gcount()));
  if (text.size() > pc::kUserFileLimit) throw pc::UserFileError("is larger than 1 MiB");
  return text;
}

// The dump is read, parsed and turned into the full profile text before the output path is
// touched, so a bad dump leaves no partial profile behind.
int Run(int argc, char** argv) {
  const auto arguments = pc::ReadCommandLine({.program = "vorpex-cardimport",
                                              .help = kUsage,
                                              .fewestOperands = 2,
                                              .mostOperands = 2,
                                              .operands = "DUMP and PROFILE"},
                                             argc, argv);
  // An int here is an exit status that ends the run at once; otherwise the variant holds the
  // operands.
  if (const int* status = std::get_if<int>(&arguments)) return *status;
  const std::vector<std::string>& names = std::get<pc::CommandLineArguments>(arguments).operands;
  const std::string& dumpPath = names[0];
  const std::string& profilePath = names[1];
  std::string text;
  try {
    text = ReadDump(dumpPath);
  } catch (const pc::UserFileError& e) {
    // The exception's text is only a predicate, such as "is larger than 1 MiB", so the path goes
    // in front as its subject.
    return Fail(dumpPath + " " + e.what());
  }
  std::string profile;
  try {
    // Checked before parsing, so that a file of another kind gets this message instead of a parse
    // error.
    if (!pc::IsCardDump(text))
      return Fail(dumpPath + " is not a card dump (no \"vbe-dump 1\" line)");
    profile = pc::ProfileText(pc::ParseCardDump(text, dumpPath),
                              "adapter profile made by vorpex-cardimport from " + dumpPath);
  } catch (const std::runtime_error& e) {
    return Fail(e.what());
  }
  if (profilePath == "-") {
    // The flush pushes the text out before the stream state is tested; otherwise a failed write
    // could go unnoticed.
    std::cout << profile << std::flush;
    return std::cout ? 0 : Fail("cannot write to stdout");
  }
  // With an error code, exists does not throw; if the check itself fails it returns false and
  // opening the file decides.
  std::error_code error;
  if (std::filesystem::exists(profilePath, error))
    return Fail(profilePath + " exists already; it is left as it is");
  std::ofstream out(profilePath, std::ios::binary);
  out << profile;
  // Closing writes out what is still buffered, so the test below covers a failed open, write or
  // close alike.
  out.close();
  if (!out) return Fail("cannot write " + profilePath);
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  // Exceptions that Run does not catch pass out of the lambda into RunTellingFailures.
  return pc::RunTellingFailures("vorpex-cardimport", [&] { return Run(argc, argv); });
}
