#include "app/file_replacement.h"

#include <unistd.h>

#include <random>
#include <string_view>

#include "platform/file_channel.h"

namespace keldovar {

namespace {

constexpr std::string_view kDrawn = "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ";
constexpr int64_t kStaleSeconds = 24 * 60 * 60;

// The name with "?" in place of each drawn character.
std::string Pattern(const std::string& name) {
  const size_t part = name.find_last_of("\\/") + 1;  // 0 without a directory part
  const size_t dot = name.find('.', part);
  const std::string base = name.substr(part, dot == std::string::npos ? dot : dot - part);
  return name.substr(0, part) + base.substr(0, 4) + "????.$??";
}

bool IsDrawn(char c) {
  return kDrawn.find(c) != std::string_view::npos;
}

// A file of the pattern whose drawn characters are all digits or capitals.
bool IsTemporary(const std::string& pattern, const std::string& name) {
  for (size_t i = 0; i < pattern.size(); ++i)
    if (pattern[i] == '?' && !IsDrawn(name[i])) return false;
  return true;
}

void RemoveStaleTemporaries(const std::string& name) {
  const std::string pattern = Pattern(name);
  for (const pc::FoundFile& found : pc::FindFiles(pattern))
    if (found.ageSeconds > kStaleSeconds && IsTemporary(pattern, found.name))
      pc::DiscardNamedFile(found.name);
}

// A seed from the host's entropy in one system call; std::random_device would first probe the
// processor with cpuid, which a virtual machine traps, and cost a run more than the call.
uint64_t Seed() {
  uint64_t seed = 0;
  if (getentropy(&seed, sizeof seed) == 0) return seed;
  return std::random_device{}();
}

}  // namespace

std::string FileReplacement::TemporaryPattern(const std::string& name) {
  return Pattern(name);
}

std::string FileReplacement::DrawTemporaryName(const std::string& name) {
  static std::mt19937_64 generator{Seed()};
  std::uniform_int_distribution<size_t> pick(0, kDrawn.size() - 1);
  std::string drawn = Pattern(name);
  for (char& c : drawn)
    if (c == '?') c = kDrawn[pick(generator)];
  return drawn;
}

FileReplacement::FileReplacement(std::string name, const CreateNew& createNew, const NameDraw& draw)
    : name_(std::move(name)) {
  RemoveStaleTemporaries(name_);
  for (int k = 0; k < kDraws; ++k) {
    std::string candidate = draw(name_);
    const pc::ProgramEndsHeld held;  // until the temporary is watched
    error_ = createNew(candidate);
    if (error_ == pc::kDosErrorFileExists) continue;
    if (error_ != 0) return;
    temporary_ = std::move(candidate);
    pc::WatchTemporaryFile(temporary_);
    return;
  }
}

FileReplacement::~FileReplacement() {
  if (!created() || committed_) return;
  pc::DiscardNamedFile(temporary_);
  pc::ForgetTemporaryFile();
}

void FileReplacement::commit() {
  pc::RenameNamedFile(temporary_, name_);
  committed_ = true;
  pc::ForgetTemporaryFile();
}

}  // namespace keldovar
