// The process environment as the program reads it: a snapshot taken at start that scripts and
// tests may change.
#pragma once

#include <map>
#include <optional>
#include <string>
#include <string_view>

namespace pc {

class Environment {
 public:
  Environment() = default;
  static Environment FromProcess();

  std::optional<std::string> get(std::string_view name) const;
  void set(const std::string& name, const std::string& value) { changes_[name] = value; }
  void unset(const std::string& name) { changes_[name] = std::nullopt; }

 private:
  // The process's NAME=value entries as they were at the snapshot, each between NULs: kept as
  // one string and searched when asked, as a run looks up a handful of them.
  std::string process_;
  // What set and unset said since, over those.
  std::map<std::string, std::optional<std::string>, std::less<>> changes_;
};

}  // namespace pc
