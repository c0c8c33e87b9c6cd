// A directory of the fuzz run's own for the files a target's runs write, under the temporary
// directory (TMPDIR), named after the target and the process; removed when the run ends.
#pragma once

#include <unistd.h>

#include <filesystem>
#include <string>
#include <system_error>

namespace vorpex_fuzz {

// The directory with what is in it is removed when the object goes, at the program's exit.
struct OwnedDirectory {
  std::filesystem::path path;
  explicit OwnedDirectory(std::filesystem::path p) : path(std::move(p)) {
    std::filesystem::create_directories(path);
  }
  OwnedDirectory(const OwnedDirectory&) = delete;
  OwnedDirectory& operator=(const OwnedDirectory&) = delete;
  ~OwnedDirectory() {
    std::error_code ignored;
    std::filesystem::remove_all(path, ignored);
  }
};

inline const std::filesystem::path& WorkDirectory(const std::string& target) {
  static const OwnedDirectory directory(std::filesystem::temp_directory_path() /
                                        ("vorpex-fuzz-" + target + "-" + std::to_string(getpid())));
  return directory.path;
}

}  // namespace vorpex_fuzz
