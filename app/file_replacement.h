// A saved file replaces its older namesake only once it is whole: it is written under a free
// temporary name in the same directory (KELDOVAR.$00, $01, ... found with ProbeFile), closed and
// then renamed over the name. Until then the older file stays as it was, and on any failure the
// temporary file is removed, so no partial file is left.
#pragma once

#include <string>

namespace keldovar {

class FileReplacement {
 public:
  // Chooses the temporary name for `name`: the first candidate that the probe does not find.
  // When the directory takes no new file, the create that follows fails and says so.
  explicit FileReplacement(std::string name);
  ~FileReplacement();  // removes the temporary file unless committed
  FileReplacement(const FileReplacement&) = delete;
  FileReplacement& operator=(const FileReplacement&) = delete;

  const std::string& name() const { return name_; }
  const std::string& temporaryName() const { return temporary_; }
  // Renames the closed temporary file over the name; a failure stops the program.
  void commit();

 private:
  std::string name_;
  std::string temporary_;
  bool committed_ = false;
};

}  // namespace keldovar
