/*
 * Runs a script line by line against one machine. The first word of a line is looked up in a
 * registry built from groups.def; a directive then acts on the ScriptContext, while a command is
 * invoked with its arguments and its results are printed. Faults travel as exceptions to the loop
 * in RunScript, which turns them into messages and, where the run ends, an exit status. HelpText
 * lists the entries of the same registry, so the help and the lookup cannot drift apart.
 */
#include "tools/vorpex/script_runner.h"

#include <filesystem>
#include <map>
#include <stdexcept>

#include "frontend/front_end_choice.h"
#include "graphics/display/graphics_state.h"
#include "host/user_file.h"
#include "platform/core/program_stop.h"
#include "platform/platform.h"
#include "tools/vorpex/command.h"
#include "tools/vorpex/directive.h"
#include "tools/vorpex/help_reference.h"
#include "tools/vorpex/nearest_names.h"
#include "tools/vorpex/script_error.h"

namespace vorpex_tool {

// groups.def is expanded twice: here to declare each group's function, and in the Registry
// constructor to call it and add its entries. The declarations stand outside the unnamed
// namespace, where they would name different functions from those the groups define.
#define VORPEX_COMMANDS(group) const CommandList& group();
#define VORPEX_DIRECTIVES(group) const DirectiveList& group();
#include "tools/vorpex/groups.def"
#undef VORPEX_COMMANDS
#undef VORPEX_DIRECTIVES

namespace {

// Every operation and directive by name, from the groups.
struct Registry {
  // The maps hold the addresses of the groups' entries, not copies, so the lists behind them must
  // live as long as the registry.
  std::map<std::string, const Command*, std::less<>> commands;
  std::map<std::string, const Directive*, std::less<>> directives;

  Registry() {
#define VORPEX_COMMANDS(group) add(commands, group());
#define VORPEX_DIRECTIVES(group) add(directives, group());
#include "tools/vorpex/groups.def"
#undef VORPEX_COMMANDS
#undef VORPEX_DIRECTIVES
  }

  template <typename Map, typename List>
  static void add(Map& map, const List& list) {
    for (const auto& entry : list)
      if (!map.emplace(entry.name, &entry).second)
        throw std::logic_error("two script entries are named " + entry.name);
  }

  template <typename Map>
  static std::vector<std::string> names(const Map& map) {
    std::vector<std::string> list;
    for (const auto& entry : map) list.push_back(entry.first);
    return list;
  }
};

const Registry& TheRegistry() {
  static const Registry registry;
  return registry;
}

void RunCommand(const Command& command, const std::vector<Token>& args, ScriptContext& context) {
  if (args.size() != command.inCount())
    throw ScriptError(command.name + " takes " + std::to_string(command.inCount()) + " argument" +
                      (command.inCount() == 1 ? "" : "s") + ", not " + std::to_string(args.size()) +
                      " (" + command.usage() + ")");
  const std::vector<std::string> printed = command.invoke(args);
  if (printed.empty()) return;
  std::string line = command.name;
  for (const std::string& item : printed) line += " " + item;
  context.print(line);
}

void RunLine(std::string_view line, ScriptContext& context) {
  std::vector<Token> tokens = SplitLine(line);
  if (tokens.empty()) return;
  // Copied, because the erase below removes the token so that only the arguments remain.
  const Token name = tokens.front();
  tokens.erase(tokens.begin());
  if (name.quoted)
    throw ScriptError("a line starts with an operation or a directive, not a string");
  const Registry& registry = TheRegistry();
  // front() needs a non-empty word. SplitLine starts a bare token only at a character it will
  // take, and the empty string "" is quoted and already refused.
  if (name.text.front() == '.') {
    const auto found = registry.directives.find(name.text);
    if (found == registry.directives.end())
      throw ScriptError("unknown directive " + name.text +
                        DidYouMean(name.text, Registry::names(registry.directives)));
    found->second->run(tokens, context);
    return;
  }
  const auto found = registry.commands.find(name.text);
  if (found == registry.commands.end())
    throw ScriptError("unknown operation " + name.text +
                      DidYouMean(name.text, Registry::names(registry.commands)));
  RunCommand(*found->second, tokens, context);
}

// A script's lines without their line ends, as std::getline reads them. A line is held only up
// to the longest a script file may be.
class StreamLines : public ScriptLines {
 public:
  explicit StreamLines(std::istream& in) : in_(in) {}
  std::optional<std::string> next() override {
    std::string line;
    for (char c; in_.get(c);) {
      if (c == '\n') return line;
      // Tested before the character is added, so a line of exactly kUserFileLimit bytes still
      // passes.
      if (line.size() == pc::kUserFileLimit)
        throw ScriptError("the line is longer than " + std::to_string(pc::kUserFileLimit) +
                          " bytes");
      line.push_back(c);
    }
    // A last line without a line end still counts. An empty line within the script returns an
    // empty string at its '\n' above, so it is not mistaken for the end.
    if (line.empty()) return std::nullopt;
    return line;
  }

 private:
  std::istream& in_;
};

}  // namespace

int RunScript(std::istream& script, pc::Terminal& host, pc::Environment environment,
              const FrontEndMaker& makeFrontEnd) {
  StreamLines lines(script);
  return RunScript(lines, host, std::move(environment), makeFrontEnd);
}

int RunScript(ScriptLines& lines, pc::Terminal& host, pc::Environment environment,
              const FrontEndMaker& makeFrontEnd) {
  ScriptTerminal terminal(host);
  pc::HostServices services;
  services.terminal = &terminal;
  services.environment = std::move(environment);
  services.currentDirectory = std::filesystem::current_path();
  pc::Machine machine(std::move(services));
  // Declared after the machine it is made from, so it is destroyed first. It stays null when no
  // maker is given.
  std::unique_ptr<pc::FrontEnd> frontEnd;
  try {
    if (makeFrontEnd) frontEnd = makeFrontEnd(machine);
  } catch (const pc::FrontEndError& e) {
    host.writeErr(std::string("vorpex: ") + e.what() + "\n");
    return 2;
  }
  machine.attachFrontEnd(frontEnd.get());
  pc::MachineBinding binding(machine);
  // This state is global, so it is reset here; a second run in the same process would otherwise
  // start with what the first one left.
  vorpex::graphicsState = vorpex::GraphicsState{};
  ScriptContext context{machine, terminal};

  int lineNumber = 0;
  for (;;) {
    try {
      // Counted before the read, so a line that fails while being read, such as one that is too
      // long, is reported under its own number. Blank and comment lines count too.
      ++lineNumber;
      const std::optional<std::string> line = lines.next();
      if (!line) break;
      RunLine(*line, context);
    } catch (const pc::ProgramStop& stop) {
      // A ProgramStop ends the run with its own status even where the lines go on after a fault,
      // so it is caught ahead of the general handler.
      host.writeErr(std::string(stop.what()) + "\n");
      return stop.exitStatus();
    } catch (const std::exception& e) {  // a ScriptError, or a failure inside an operation
      host.writeErr("vorpex: line " + std::to_string(lineNumber) + ": " + e.what() + "\n");
      // Where the lines go on, the next one meets the machine as the fault left it, and the run
      // can still end with 0.
      if (!lines.goesOnAfterAFault()) return 2;
    }
  }
  // Reached only when the lines have run out; a stop, or a fault that ends the run, returns above.
  if (frontEnd) frontEnd->programEnded();
  return 0;
}

std::string HelpText() {
  std::string text =
      "Usage: vorpex [OPTION] [SCRIPT]\n"
      "Runs a script of library calls, one a line, from the file SCRIPT or from stdin (also\n"
      "for SCRIPT -), on an emulated PC.\n"
      "\n"
      "Options:\n"
      "  -h, --help     show this help and exit\n"
      "      --version  show the version and exit\n"
      "\n"
      "A line is an operation's name and its in-arguments in order: numbers in\n"
      "decimal or 0x hexadecimal (a leading minus allowed; a 16-bit whole number may also be\n"
      "written as its bits, 0x0000-0xFFFF), strings in double quotes, UTF-8 turned into code\n"
      "page 437, with the escapes \\\", \\\\ and \\xNN (the byte NN as it stands).\n"
      "After an operation with out-arguments or a result the runner prints the name and\n"
      "argument=value for each of them. # starts a comment.\n"
      "Exit status: 0 at the end of the script, 2 for a fault in a line (stderr names it).\n"
      "Segments 2000h-9FFFh of conventional memory are free for the script's own buffers.\n"
      "\nDirectives: SEG, OFF, an interrupt number NN and register values are hexadecimal,\n"
      "other numbers decimal; 0x makes any of them hexadecimal.\n";
  // The maps are ordered by name, so the help is sorted whatever the order in groups.def.
  const Registry& registry = TheRegistry();
  for (const auto& [name, directive] : registry.directives)
    text += "  " + name + " " + directive->usage + "\n";
  text += "\nOperations (-> the values printed afterwards):\n";
  for (const auto& [name, command] : registry.commands) text += "  " + command->usage() + "\n";
  return text + ReferenceHelp();
}

}  // namespace vorpex_tool
