// Raw machine access: .int raises an interrupt through CallInterrupt with the registers given,
// and .poke puts bytes in memory, so a script can ask the video BIOS, the mouse driver or DOS
// anything by hand (a buffer that a call reads first, such as "VBE2" for 4F00h, is poked).
#include <string>
#include <string_view>

#include "platform/core/memory.h"
#include "platform/platform.h"
#include "tools/vorpex/directive.h"
#include "tools/vorpex/script_error.h"

namespace vorpex_tool {

namespace {

constexpr std::string_view kUsage = ".int NN REG=VALUE...";

void Int(const std::vector<Token>& args, ScriptContext& context) {
  if (args.empty()) throw ScriptError("wrong number of arguments: " + std::string(kUsage));
  const auto number = static_cast<int16_t>(HexArgument(args[0], "the interrupt number", 0xFF));
  pc::RegisterSet in;
  uint16_t given = 0;  // a bit per register, in the record's order
  for (size_t i = 1; i < args.size(); ++i) {
    const std::string& setting = args[i].text;
    const auto equals = setting.find('=');
    const std::string name = setting.substr(0, equals);
    size_t r = 0;
    while (r < pc::kRegisterNames.size() && pc::kRegisterNames[r].name != name) ++r;
    if (args[i].quoted || equals == std::string::npos || r == pc::kRegisterNames.size())
      throw ScriptError(
          ".int takes REG=VALUE with REG one of AX BX CX DX BP SI DI FLAGS DS ES, not " + setting);
    if (given & (1u << r)) throw ScriptError(name + " is given twice");
    given = static_cast<uint16_t>(given | 1u << r);
    in.*pc::kRegisterNames[r].field =
        static_cast<uint16_t>(HexArgument({setting.substr(equals + 1), false}, name, 0xFFFF));
  }
  pc::RegisterSet out;
  pc::CallInterrupt(number, in, out);
  context.print(InterruptText(static_cast<uint8_t>(number), in, out));
}

void Poke(const std::vector<Token>& args, ScriptContext& context) {
  if (args.size() < 3) throw ScriptError("wrong number of arguments: .poke SEG OFF VALUE...");
  const auto segment = static_cast<uint16_t>(HexArgument(args[0], "SEG", 0xFFFF));
  auto offset = static_cast<uint16_t>(HexArgument(args[1], "OFF", 0xFFFF));
  pc::Memory& memory = context.machine.memory();
  for (size_t i = 2; i < args.size(); ++i) {
    if (args[i].quoted) {
      for (const char c : args[i].text) memory.write8(segment, offset++, static_cast<uint8_t>(c));
    } else {
      memory.write8(segment, offset++,
                    static_cast<uint8_t>(IntegerArgument(args[i], "a byte", 0, 0xFF)));
    }
  }
}

}  // namespace

const DirectiveList& RawDirectives() {
  static const DirectiveList list = {
      {".int",
       "NN REG=VALUE...: raise interrupt NN with these registers (the rest 0) and print them as "
       ".trace does",
       Int},
      {".poke", "SEG OFF VALUE...: bytes (0 to 255) and \"strings\" into memory from SEG:OFF",
       Poke},
  };
  return list;
}

}  // namespace vorpex_tool
