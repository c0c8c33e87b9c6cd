/*
 * Copies the process's variables into a map, which lookups then read in place of the live
 * environment.
 */
#include "platform/host/environment.h"

extern char** environ;

namespace pc {

Environment Environment::FromProcess() {
  Environment e;
  for (char** p = environ; p && *p; ++p) {
    // Split at the first '=', so "A=b=c" gives A the value "b=c".
    std::string_view entry(*p);
    const auto eq = entry.find('=');
    if (eq == std::string_view::npos) continue;
    e.values_.insert_or_assign(std::string(entry.substr(0, eq)), std::string(entry.substr(eq + 1)));
  }
  return e;
}

std::optional<std::string> Environment::get(std::string_view name) const {
  const auto it = values_.find(name);
  if (it == values_.end()) return std::nullopt;
  return it->second;
}

}  // namespace pc
