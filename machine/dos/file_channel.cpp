/*
 * Collects a program's output in a 64 KB buffer and writes it to a file through the current
 * machine's DOS file services, next to helpers that delete, rename, find and watch files by name.
 * Bytes pass from the put methods to flush(), which hands the whole buffer to DOS. A file must be
 * ended with close(), since destroying the object writes nothing. Most failures end the program
 * with a ProgramStop carrying the DOS error text; creating a file reports its error to the caller
 * instead.
 */
#include "platform/file_channel.h"

#include <algorithm>

#include "host/terminal_signals.h"
#include "machine/dos/dos_services.h"
#include "machine/machine.h"
#include "platform/core/program_stop.h"

namespace pc {

// createNew() hands DOS error codes out unchanged, so the platform's constant must keep the DOS
// value.
static_assert(kDosErrorFileExists == dos_error::kFileExists);

namespace {
constexpr size_t kBufferBytes = 1 << 16;

[[noreturn]] void Stop(std::string_view what, std::string_view name, uint16_t error) {
  throw ProgramStop(std::string(what) + " " + std::string(name) + ": " + DosErrorText(error), 1);
}
}  // namespace

// The put methods flush before the buffer would pass kBufferBytes, so this one reservation lasts
// for the life of the object.
BinaryOutputFile::BinaryOutputFile(Machine& machine, uint16_t handle, std::string_view shownName)
    : machine_(machine), shownName_(shownName), handle_(handle), open_(true) {
  buffer_.reserve(kBufferBytes);
}

// On failure returns null with the DOS error in error; the caller decides whether that ends the
// program.
std::unique_ptr<BinaryOutputFile> BinaryOutputFile::createNew(std::string_view name,
                                                              std::string_view shownName,
                                                              uint16_t& error) {
  Machine& machine = CurrentMachine();
  const DosResult result = machine.dos().files().createNew(name);
  error = result.error;
  if (!result.ok()) return nullptr;
  return std::unique_ptr<BinaryOutputFile>(
      new BinaryOutputFile(machine, static_cast<uint16_t>(result.value), shownName));
}

// Gives back the handle when close() was not reached, for example while a ProgramStop unwinds.
// Bytes still in the buffer are dropped, and the result of closing is ignored.
BinaryOutputFile::~BinaryOutputFile() {
  if (open_) machine_.dos().files().close(handle_);
}

void BinaryOutputFile::put(std::span<const uint8_t> bytes) {
  while (!bytes.empty()) {
    // Flushing a full buffer first keeps n at 1 or more, so the loop advances. With 65,530 bytes
    // held and 10 given, 6 are copied, the buffer is flushed and the last 4 follow.
    if (buffer_.size() == kBufferBytes) flush();
    const size_t n = std::min(bytes.size(), kBufferBytes - buffer_.size());
    buffer_.insert(buffer_.end(), bytes.begin(), bytes.begin() + static_cast<std::ptrdiff_t>(n));
    bytes = bytes.subspan(n);
  }
}

void BinaryOutputFile::put8(uint8_t v) {
  if (buffer_.size() == kBufferBytes) flush();
  buffer_.push_back(v);
}

// Low byte first: 1234h is stored as 34h 12h.
void BinaryOutputFile::put16(uint16_t v) {
  put8(static_cast<uint8_t>(v));
  put8(static_cast<uint8_t>(v >> 8));
}

void BinaryOutputFile::put32(uint32_t v) {
  put16(static_cast<uint16_t>(v));
  put16(static_cast<uint16_t>(v >> 16));
}

void BinaryOutputFile::flush() {
  if (buffer_.empty()) return;
  const DosResult result = machine_.dos().files().write(handle_, buffer_);
  if (!result.ok()) Stop("cannot write file", shownName_, result.error);
  // DOS reports a full disk as a short count without an error, so the count needs its own check.
  if (result.value < buffer_.size())
    throw ProgramStop("cannot write file " + shownName_ + ": disk full", 1);
  buffer_.clear();
}

void BinaryOutputFile::close() {
  flush();
  const DosResult committed = machine_.dos().files().commit(handle_);
  if (!committed.ok()) Stop("cannot write file", shownName_, committed.error);
  // Cleared before the handle is closed, so that a failing close is not tried again by the
  // destructor. If flush or commit throws earlier, the destructor still closes the handle.
  open_ = false;
  const DosResult result = machine_.dos().files().close(handle_);
  if (!result.ok()) Stop("cannot close file", shownName_, result.error);
}

void StopCreating(std::string_view shownName, uint16_t error) {
  Stop("cannot create file", shownName, error);
}

// A file that does not exist counts as deleted; any other error stops the program.
void DeleteNamedFile(std::string_view name) {
  const DosResult result = CurrentMachine().dos().files().remove(name);
  if (!result.ok() && result.error != dos_error::kFileNotFound)
    Stop("cannot delete file", name, result.error);
}

void DiscardNamedFile(std::string_view name) {
  CurrentMachine().dos().files().remove(name);
}

void RenameNamedFile(std::string_view from, std::string_view to) {
  const DosResult result = CurrentMachine().dos().files().rename(from, to);
  if (!result.ok()) Stop("cannot replace file", to, result.error);
}

std::vector<FoundFile> FindFiles(std::string_view pattern) {
  std::vector<FoundFile> found;
  for (const DosFoundFile& f : CurrentMachine().dos().files().find(pattern))
    found.push_back({f.name, f.ageSeconds});
  return found;
}

void WatchTemporaryFile(std::string_view name) {
  const std::optional<std::filesystem::path> path = CurrentMachine().dos().files().hostPath(name);
  if (path) terminal_signals::RemoveOnEnd(path->c_str());
}

void ForgetTemporaryFile() {
  terminal_signals::RemoveOnEnd(nullptr);
}

ProgramEndsHeld::ProgramEndsHeld() {
  terminal_signals::HoldEnds(true);
}

ProgramEndsHeld::~ProgramEndsHeld() {
  terminal_signals::HoldEnds(false);
}

}  // namespace pc
