// A saved file replaces its older namesake only once it is whole. It is written under a
// temporary name in the same directory, drawn at random (KELDxxxx.$yy for KELDOVAR.BMP, x and y
// digits or capital letters) and created new (DOS 5Bh) so that the create itself proves the
// name free: another name is drawn on a clash, and no symbolic link at the name is followed.
// The file is then committed to the disk, closed and renamed over the name, which only the
// file this saver wrote can be. Until then the older file stays as it was; on any failure or a
// signal that ends the program the temporary file is removed, so no partial file is left.
// Temporaries of the same pattern older than a day, left by a saver that was killed, are
// removed before a save.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

namespace keldovar {

class FileReplacement {
 public:
  // Tries to create the named file as a new one: 0, or the DOS error (80 when it exists).
  using CreateNew = std::function<uint16_t(const std::string& temporary)>;
  // A temporary name beside `name`, a new one each call.
  using NameDraw = std::function<std::string(const std::string& name)>;
  static constexpr int kDraws = 64;  // clashes in a row before the save gives up

  // Removes stale temporaries beside `name`, then draws temporary names and creates them until
  // one is created, a failure other than a clash ends the search, or kDraws clashes have been
  // met.
  FileReplacement(std::string name, const CreateNew& createNew,
                  const NameDraw& draw = DrawTemporaryName);
  ~FileReplacement();  // removes the temporary file unless committed
  FileReplacement(const FileReplacement&) = delete;
  FileReplacement& operator=(const FileReplacement&) = delete;

  bool created() const { return error_ == 0; }
  uint16_t error() const { return error_; }  // of the last create when none was made
  const std::string& name() const { return name_; }
  const std::string& temporaryName() const { return temporary_; }
  // Renames the committed and closed temporary file over the name; a failure stops the
  // program.
  void commit();

  // A random temporary name beside `name`: its first four characters, four drawn ones, ".$"
  // and two drawn ones.
  static std::string DrawTemporaryName(const std::string& name);
  // The pattern of every temporary name beside `name`, "?" for a drawn character.
  static std::string TemporaryPattern(const std::string& name);

 private:
  std::string name_;
  std::string temporary_;
  uint16_t error_ = 0;
  bool committed_ = false;
};

}  // namespace keldovar
