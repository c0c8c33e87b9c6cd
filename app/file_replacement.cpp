/*
 * Picks a free temporary name for a file and later renames that file over the real name. The
 * caller writes and closes it before commit(); otherwise the destructor discards it.
 */
#include "app/file_replacement.h"

#include "app/image_array_file.h"
#include "platform/core/program_stop.h"
#include "platform/file_channel.h"

namespace keldovar {

namespace {

constexpr int kCandidates = 100;  // extensions $00 to $99

// The name with its extension replaced by "$" and two digits of k.
std::string Candidate(const std::string& name, int k) {
  const size_t part = name.find_last_of("\\/") + 1;  // 0 without a directory part
  // Searching from the file name on keeps a dot in a directory name from counting as the
  // extension.
  const size_t dot = name.find('.', part);
  const std::string digits = {static_cast<char>('0' + k / 10), static_cast<char>('0' + k % 10)};
  // KELDOVAR.BMP with k = 7 gives KELDOVAR.$07; without a dot the whole name is kept.
  return name.substr(0, dot) + ".$" + digits;
}

}  // namespace

FileReplacement::FileReplacement(std::string name) : name_(std::move(name)) {
  for (int k = 0; k < kCandidates; ++k) {
    std::string candidate = Candidate(name_, k);
    if (ProbeFile(candidate) == kProbeExists) continue;
    temporary_ = std::move(candidate);
    return;
  }
  throw pc::ProgramStop("cannot create file " + name_ + ": no free temporary name beside it", 1);
}

FileReplacement::~FileReplacement() {
  if (!committed_) pc::DiscardNamedFile(temporary_);
}

void FileReplacement::commit() {
  pc::RenameNamedFile(temporary_, name_);
  committed_ = true;
}

}  // namespace keldovar
