// A directory of the fuzz run's own for the files a target's runs write, under the temporary
// directory (TMPDIR), named after the target and the process; removed when the run ends.
#pragma once

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <system_error>

namespace vorpex_fuzz {

inline const std::filesystem::path& WorkDirectory(const std::string& target) {
  static const std::filesystem::path directory = [&] {
    const auto path = std::filesystem::temp_directory_path() /
                      ("vorpex-fuzz-" + target + "-" + std::to_string(getpid()));
    std::filesystem::create_directories(path);
    std::atexit([] {
      std::error_code ignored;
      std::filesystem::remove_all(WorkDirectory(""), ignored);
    });
    return path;
  }();
  return directory;
}

}  // namespace vorpex_fuzz
