// Files that the user names (profiles, mouse scripts, scripts): read whole, and only when they
// are regular files of a size that such a file can sensibly have. A directory, a FIFO or a
// device is refused without reading from it, so nothing blocks and nothing grows without end.
#pragma once

#include <cstddef>
#include <filesystem>
#include <stdexcept>
#include <string>

namespace pc {

inline constexpr std::size_t kUserFileLimit = 1 << 20;  // 1 MiB

// Why a named file was refused, as the end of a sentence: "is a directory", "does not exist".
class UserFileError : public std::runtime_error {
 public:
  explicit UserFileError(const std::string& reason) : std::runtime_error(reason) {}
};

// The whole content of a regular file of at most kUserFileLimit bytes; throws UserFileError.
std::string ReadUserFile(const std::filesystem::path& path);

}  // namespace pc
