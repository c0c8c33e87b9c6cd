// A mouse script: timed mouse events for headless, repeatable runs. The program's event
// queries are its clock; the format is described in README.md.
#pragma once

#include <cstdint>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "machine/mouse/mouse_event_source.h"

namespace pc {

struct MouseScriptStep {
  enum class Kind { kMove, kMoveTo, kPress, kRelease, kWait };
  Kind kind = Kind::kWait;
  int32_t a = 0;      // move: x mickeys; move-to: x; press/release: button 0-2; wait: queries
  int32_t b = 0;      // move: y mickeys; move-to: y
  int32_t every = 1;  // queries from this event to the next one
};

class MouseScriptError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// The longest wait, and the most queries that a whole script may take (its waits and the gaps
// after its events), so that a script cannot hold a run for long.
inline constexpr int32_t kMaxMouseScriptWait = 1000000;
inline constexpr int64_t kMaxMouseScriptLength = 100000000;

// The steps of a script text; name appears in error messages.
std::vector<MouseScriptStep> ParseMouseScript(std::string_view text, const std::string& name);

// Plays the steps: the first event comes with the first query, each later one `every` queries
// after the one before it, and a wait adds its count of queries to that gap.
class MouseScript : public MouseEventSource {
 public:
  explicit MouseScript(std::vector<MouseScriptStep> steps) : steps_(std::move(steps)) {}
  // The script in this file, relative to directory unless absolute.
  static MouseScript Load(std::string_view file, const std::filesystem::path& directory);

  void tick(MouseDriver& driver) override;
  bool exhausted() const override;

 private:
  std::vector<MouseScriptStep> steps_;
  size_t next_ = 0;    // first step not yet played
  int64_t clock_ = 0;  // event queries so far
  int64_t due_ = 1;    // query at which the next step plays
};

}  // namespace pc
