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
  void set(const std::string& name, const std::string& value) { values_[name] = value; }
  void unset(const std::string& name) { values_.erase(name); }

 private:
  std::map<std::string, std::string, std::less<>> values_;
};

}  // namespace pc
