#include "host/environment.h"

extern char** environ;

namespace pc {

Environment Environment::FromProcess() {
  Environment e;
  e.process_ = '\0';
  for (char** p = environ; p && *p; ++p) {
    e.process_ += *p;
    e.process_ += '\0';
  }
  return e;
}

std::optional<std::string> Environment::get(std::string_view name) const {
  if (const auto it = changes_.find(name); it != changes_.end()) return it->second;
  if (name.find_first_of(std::string_view("=\0", 2)) != std::string_view::npos) return std::nullopt;
  // An entry starts after a NUL; a name the process has twice counts with its last value.
  const std::string key = '\0' + std::string(name) + '=';
  size_t last = std::string::npos;
  for (size_t at = process_.find(key); at != std::string::npos; at = process_.find(key, at + 1))
    last = at;
  if (last == std::string::npos) return std::nullopt;
  const size_t value = last + key.size();
  return process_.substr(value, process_.find('\0', value) - value);
}

}  // namespace pc
