// vorpex-cardimport: turns the dump of a real card's VESA BIOS answers into a profile file that
// describes the same card key by key, for VORPEX_ADAPTER or the runner's .adapter.
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>
#include <string_view>

#include "host/user_file.h"
#include "machine/video/card_dump.h"
#include "machine/video/profile_writer.h"

namespace {

constexpr const char* kUsage =
    "Usage: vorpex-cardimport DUMP PROFILE\n"
    "Reads the card dump DUMP (a \"vbe-dump 1\" file: the 4F00h block, the mode list and the\n"
    "4F01h block of each mode) and writes the profile file PROFILE that gives the same card:\n"
    "its version, memory and windows, each mode's model, resolution, cell, attributes and\n"
    "windows, and the blocks' other bytes as they are. PROFILE must not exist yet.\n"
    "DUMP is a regular file of at most 1 MiB. Exit status: 0 when written, 2 for a bad dump\n"
    "(the message names the line and the reason) or a file that cannot be read or written.\n";

int Fail(const std::string& message) {
  std::fprintf(stderr, "vorpex-cardimport: %s\n", message.c_str());
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  const std::string_view first = argc > 1 ? argv[1] : "";
  if (first == "--help" || first == "-h") {
    std::fputs(kUsage, stdout);
    return 0;
  }
  if (argc != 3) {
    std::fputs("Usage: vorpex-cardimport DUMP PROFILE   (--help tells more)\n", stderr);
    return 2;
  }
  const std::string dumpPath = argv[1];
  const std::string profilePath = argv[2];
  std::string text;
  try {
    text = pc::ReadUserFile(dumpPath);
  } catch (const pc::UserFileError& e) {
    return Fail(dumpPath + " " + e.what());
  }
  std::string profile;
  try {
    if (!pc::IsCardDump(text))
      return Fail(dumpPath + " is not a card dump (no \"vbe-dump 1\" line)");
    profile = pc::ProfileText(pc::ParseCardDump(text, dumpPath),
                              "adapter profile made by vorpex-cardimport from " + dumpPath);
  } catch (const std::runtime_error& e) {
    return Fail(e.what());
  }
  std::error_code error;
  if (std::filesystem::exists(profilePath, error))
    return Fail(profilePath + " exists already; it is left as it is");
  std::ofstream out(profilePath, std::ios::binary);
  out << profile;
  out.close();
  if (!out) return Fail("cannot write " + profilePath);
  return 0;
}
