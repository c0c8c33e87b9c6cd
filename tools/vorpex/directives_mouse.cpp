// Directives on the mouse: which mouse the machine has and the input it gets.
#include <memory>
#include <string>

#include "machine/mouse/mouse_driver.h"
#include "machine/mouse/mouse_profile.h"
#include "machine/mouse/mouse_script.h"
#include "tools/vorpex/directive.h"
#include "tools/vorpex/script_error.h"

namespace vorpex_tool {

namespace {

// Both directives act at once and keep their argument in the environment, so that the new
// machine of a later .adapter has the same mouse and plays the same script from its start.

// The mouse is replaced as if the machine had been switched on with it.
void Mouse(const std::vector<Token>& args, ScriptContext& context) {
  ExpectCount(args, 1, ".mouse NAME-OR-FILE");
  pc::Machine& machine = context.machine;
  try {
    machine.mouse().setProfile(pc::LoadMouseProfile(args[0].text, machine.currentDirectory()));
  } catch (const pc::MouseProfileError& e) {
    throw ScriptError(e.what());
  }
  machine.environment().set(pc::MouseDriver::kProfileVariable, args[0].text);
}

void MouseEvents(const std::vector<Token>& args, ScriptContext& context) {
  ExpectCount(args, 1, ".mouse-events FILE");
  pc::Machine& machine = context.machine;
  try {
    machine.mouse().setEventSource(std::make_unique<pc::MouseScript>(
        pc::MouseScript::Load(args[0].text, machine.currentDirectory())));
  } catch (const pc::MouseScriptError& e) {
    throw ScriptError(e.what());
  }
  machine.environment().set(pc::MouseDriver::kScriptVariable, args[0].text);
}

}  // namespace

const DirectiveList& MouseDirectives() {
  static const DirectiveList list = {
      {".mouse", "NAME-OR-FILE: the mouse, a built-in profile or a profile file", Mouse},
      {".mouse-events", "FILE: the mouse input from now on, a mouse script", MouseEvents},
  };
  return list;
}

}  // namespace vorpex_tool
