/*
 * Turns script text into a list of steps and plays them into the mouse driver, one event query at
 * a time. Parsing checks every statement up front, so playback handles no bad input. Time is
 * counted in queries, not in seconds: each tick advances the clock, and a step runs once the clock
 * reaches its due time.
 */
#include "machine/mouse/mouse_script.h"

#include "host/user_file.h"
#include "machine/mouse/config_text.h"
#include "machine/mouse/mouse_driver.h"

namespace pc {

namespace {

ConfigFile<MouseScriptError> File(const std::string& name) {
  return {"mouse script", name};
}

// Buttons by the names on the mouse or as 1 (left), 2 (right), 3 (middle); the driver's
// numbers are one less.
int32_t Button(const std::string& name, const ConfigLine& line) {
  const std::string& word = line.words[1];
  if (word == "left" || word == "1") return 0;
  if (word == "right" || word == "2") return 1;
  if (word == "middle" || word == "3") return 2;
  File(name).fail(line.number, "\"" + word + "\" is not a button (left, right, middle or 1-3)");
}

}  // namespace

std::vector<MouseScriptStep> ParseMouseScript(std::string_view text, const std::string& name) {
  using Kind = MouseScriptStep::Kind;
  struct Statement {
    const char* word;
    Kind kind;
    size_t values;
  };
  static constexpr Statement kStatements[] = {
      {"move", Kind::kMove, 2},       {"move-to", Kind::kMoveTo, 2}, {"press", Kind::kPress, 1},
      {"release", Kind::kRelease, 1}, {"wait", Kind::kWait, 1},
  };
  std::vector<MouseScriptStep> steps;
  // Applies to the statements after an "every" line, until the next one; it adds no step itself.
  int32_t every = 1;
  int64_t length = 0;  // queries from the first event to the end of the last step
  for (const ConfigLine& line : SplitConfigLines(text)) {
    const std::string& key = line.words[0];
    if (key == "every") {
      if (line.words.size() != 2) File(name).fail(line.number, "\"every\" takes 1 value");
      every = File(name).number(line, 1, 1, 1000000);
      continue;
    }
    const Statement* statement = nullptr;
    for (const Statement& s : kStatements)
      if (key == s.word) statement = &s;
    if (!statement) File(name).fail(line.number, "unknown statement \"" + key + "\"");
    if (line.words.size() != statement->values + 1)
      File(name).fail(line.number,
                      "\"" + key + "\" takes " + std::to_string(statement->values) + " value(s)");
    MouseScriptStep step;
    step.kind = statement->kind;
    step.every = every;
    switch (step.kind) {
      case Kind::kMove:
      case Kind::kMoveTo:
        step.a = File(name).number(line, 1, -32768, 32767);
        step.b = File(name).number(line, 2, -32768, 32767);
        break;
      case Kind::kPress:
      case Kind::kRelease: step.a = Button(name, line); break;
      case Kind::kWait: step.a = File(name).number(line, 1, 0, kMaxMouseScriptWait); break;
    }
    // Adds what tick adds to the due time: a wait counts its own value, an event its spacing. With
    // "every 5", a press and "wait 10" make 15.
    length += step.kind == Kind::kWait ? step.a : step.every;
    if (length > kMaxMouseScriptLength)
      File(name).fail(line.number, "the script lasts longer than " +
                                       std::to_string(kMaxMouseScriptLength) + " queries");
    steps.push_back(step);
  }
  return steps;
}

MouseScript MouseScript::Load(std::string_view file, const std::filesystem::path& directory) {
  const std::filesystem::path path = directory / std::filesystem::path(file);
  try {
    return MouseScript(ParseMouseScript(ReadUserFile(path), path.string()));
  } catch (const UserFileError& e) {
    throw MouseScriptError("mouse script \"" + std::string(file) + "\" " + e.what());
  }
}

void MouseScript::tick(MouseDriver& driver) {
  using Kind = MouseScriptStep::Kind;
  ++clock_;
  while (next_ < steps_.size() && clock_ >= due_) {
    const MouseScriptStep& step = steps_[next_++];
    switch (step.kind) {
      // Extends the due time and looks on without ending the query, so "wait 0" lets the next step
      // run at once. After a press at query 1 with spacing 1, "wait 10" moves the due time from 2
      // to 12.
      case Kind::kWait: due_ += step.a; continue;
      case Kind::kMove: driver.move(step.a, step.b); break;
      case Kind::kMoveTo: driver.moveTo(step.a, step.b); break;
      case Kind::kPress: driver.press(step.a); break;
      case Kind::kRelease: driver.release(step.a); break;
    }
    // The spacing is at least 1, so this ends the loop: one query delivers at most one event, and
    // a press and its release can't fall into the same query.
    due_ = clock_ + step.every;
  }
}

// The last step's spacing or a closing wait must run out too; until then the driver doesn't count
// empty queries as idle.
bool MouseScript::exhausted() const {
  return next_ >= steps_.size() && clock_ >= due_;
}

}  // namespace pc
