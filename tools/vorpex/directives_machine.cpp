// Directives on the machine: its adapter, environment and keyboard, and views of its memory,
// of the library state and of the interrupt trace.
#include <charconv>
#include <string>

#include "graphics/display/reset.h"
#include "machine/keyboard/keyboard.h"
#include "machine/video/screenshot.h"
#include "platform/core/memory.h"
#include "tools/vorpex/directive.h"
#include "tools/vorpex/nearest_names.h"
#include "tools/vorpex/script_error.h"
#include "tools/vorpex/state_fields.h"
#include "tools/vorpex/visible_pixels.h"

namespace vorpex_tool {

namespace {

constexpr const char* kAdapterVariable = "VORPEX_ADAPTER";
constexpr int kMemoryBytesPerLine = 16;

// Each register is preceded by a blank, so InterruptText can append the text straight after "in"
// and "out".
std::string RegistersText(const pc::RegisterSet& r) {
  std::string text;
  for (const auto& [name, field] : pc::kRegisterNames)
    text += " " + std::string(name) + "=" + HexText(r.*field, 4);
  return text;
}

void Adapter(const std::vector<Token>& args, ScriptContext& context) {
  ExpectCount(args, 1, ".adapter NAME-OR-FILE");
  // Set before the reset, so that the machine starting afresh finds the new adapter name in its
  // environment.
  context.machine.environment().set(kAdapterVariable, args[0].text);
  vorpex::ResetMachineAndState(context.machine);
}

void Env(const std::vector<Token>& args, ScriptContext& context) {
  ExpectCount(args, 1, ".env NAME=VALUE");
  const std::string& setting = args[0].text;
  // The first equals sign divides: A=B=C sets A to B=C, and A= sets an empty value. =B has no name
  // and is refused.
  const auto equals = setting.find('=');
  if (equals == 0 || equals == std::string::npos)
    throw ScriptError(".env takes NAME=VALUE, not " + setting);
  context.machine.environment().set(setting.substr(0, equals), setting.substr(equals + 1));
}

void Keys(const std::vector<Token>& args, ScriptContext& context) {
  ExpectCount(args, 1, ".keys \"text\"");
  if (!args[0].quoted) throw ScriptError(".keys takes a string in double quotes");
  context.machine.keyboard().queueKeys(args[0].text);
}

void Memory(const std::vector<Token>& args, ScriptContext& context) {
  ExpectCount(args, 3, ".memory SEG OFF COUNT");
  // The limit of 0xFFFF keeps the casts to 16 bits lossless, here and for OFF.
  const auto segment = static_cast<uint16_t>(HexArgument(args[0], "SEG", 0xFFFF));
  const auto offset = static_cast<uint16_t>(HexArgument(args[1], "OFF", 0xFFFF));
  const int64_t count = IntegerArgument(args[2], "COUNT", 0, pc::Memory::kSize);
  // Bytes are counted from the linear address, so a run that passes offset FFFF goes on into the
  // following memory instead of wrapping to offset 0 of the segment.
  const uint32_t start = pc::Linear(segment, offset);
  std::string line;
  for (int64_t i = 0; i < count; ++i) {
    if (!line.empty()) line += ' ';
    line += HexText(context.machine.memory().read8(static_cast<uint32_t>(start + i)), 2);
    // With COUNT 20, a line of 16 bytes is printed at i = 15 and the remaining 4 at i = 19; COUNT
    // 0 prints nothing.
    if ((i + 1) % kMemoryBytesPerLine == 0 || i + 1 == count) {
      context.print(line);
      line.clear();
    }
  }
}

void State(const std::vector<Token>& args, ScriptContext& context) {
  if (args.empty()) throw ScriptError(".state takes one or more field names");
  std::string line = ".state";
  for (const Token& field : args) {
    // The line is printed after the loop, so one unknown field means that no values are shown, and
    // the error lists the valid names.
    const auto value = StateFieldText(field.text);
    if (!value) {
      std::string names;
      for (const std::string& name : StateFieldNames()) names += " " + name;
      throw ScriptError("no field " + field.text + " in the graphics state" +
                        DidYouMean(field.text, StateFieldNames()) + "; the fields are" + names);
    }
    line += " " + field.text + "=" + *value;
  }
  context.print(line);
}

void Screenshot(const std::vector<Token>& args, ScriptContext& context) {
  ExpectCount(args, 1, ".screenshot FILE.png");
  // A failed save becomes a ScriptError, the type by which directives report their faults.
  try {
    pc::SaveScreenshot(context.machine, args[0].text);
  } catch (const std::runtime_error& e) {
    throw ScriptError(e.what());
  }
}

void Pixels(const std::vector<Token>& args, ScriptContext& context) {
  ExpectCount(args, 4, ".pixels X1 Y1 X2 Y2");
  // One snapshot serves both the bounds and the colours, so the checked coordinates match the
  // array indexed below.
  const VisiblePixels screen = ReadVisiblePixels(context.machine);
  const int64_t x1 = IntegerArgument(args[0], "X1", 0, screen.width - 1);
  const int64_t y1 = IntegerArgument(args[1], "Y1", 0, screen.height - 1);
  // X1 is the lower bound for X2, and Y1 for Y2, so reversed corners are refused and equal ones
  // give a single pixel.
  const int64_t x2 = IntegerArgument(args[2], "X2", x1, screen.width - 1);
  const int64_t y2 = IntegerArgument(args[3], "Y2", y1, screen.height - 1);
  for (int64_t y = y1; y <= y2; ++y) {
    std::string row;
    for (int64_t x = x1; x <= x2; ++x) {
      if (x > x1) row += ' ';
      // Rows lie one after another: on a screen 320 wide, pixel (5, 2) is index 2 * 320 + 5 = 645.
      row += std::to_string(screen.indexes[static_cast<std::size_t>(y * screen.width + x)]);
    }
    context.print(row);
  }
}

void Trace(const std::vector<Token>& args, ScriptContext& context) {
  ExpectCount(args, 1, ".trace on|off|print");
  pc::InterruptTrace& trace = context.machine.trace();
  const std::string& what = args[0].text;
  if (what == "on") {
    trace.enable(true);
  } else if (what == "off") {
    trace.enable(false);
  } else if (what == "print") {
    // Printing does not depend on whether recording is on; the clear afterwards keeps these
    // records out of the next print.
    for (const pc::InterruptRecord& r : trace.records())
      context.print(InterruptText(r.number, r.in, r.out));
    trace.clear();
  } else {
    throw ScriptError(".trace takes on, off or print, not " + what);
  }
}

}  // namespace

std::string InterruptText(uint8_t number, const pc::RegisterSet& in, const pc::RegisterSet& out) {
  return "int " + HexText(number, 2) + " in" + RegistersText(in) + " out" + RegistersText(out);
}

void ExpectCount(const std::vector<Token>& args, std::size_t count, std::string_view usage) {
  if (args.size() != count) throw ScriptError("wrong number of arguments: " + std::string(usage));
}

// Both bounds are inclusive. Quoted text is refused even if it consists of digits, since a quoted
// token counts as a string.
int64_t IntegerArgument(const Token& t, std::string_view what, int64_t low, int64_t high) {
  int64_t v = 0;
  if (t.quoted || !ParseInteger(t.text, v) || v < low || v > high)
    throw ScriptError(std::string(what) + " must be a whole number from " + std::to_string(low) +
                      " to " + std::to_string(high) + ", not " + t.text);
  return v;
}

uint32_t HexArgument(const Token& t, std::string_view what, uint32_t largest) {
  std::string_view digits = t.text;
  // std::from_chars with base 16 does not accept a 0x prefix, so it is removed first; 10 and 0x10
  // both give 16.
  if (digits.starts_with("0x") || digits.starts_with("0X")) digits.remove_prefix(2);
  uint32_t v = 0;
  const auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), v, 16);
  // The whole text has to be used up: 12G stops at G and is refused, as are 0x alone, a minus sign
  // and numbers that overflow 32 bits.
  if (t.quoted || digits.empty() || ec != std::errc{} || end != digits.data() + digits.size() ||
      v > largest)
    throw ScriptError(std::string(what) + " must be hexadecimal from 0 to " + HexText(largest, 0) +
                      ", not " + t.text);
  return v;
}

// Built on the first call and kept until the program ends, so callers may hold on to the returned
// reference.
const DirectiveList& MachineDirectives() {
  static const DirectiveList list = {
      {".adapter",
       "NAME-OR-FILE: a new machine (state and queued keys as at start) with this video adapter",
       Adapter},
      {".env", "NAME=VALUE: set an environment variable", Env},
      {".keys", "\"text\": queue keys for the keyboard", Keys},
      {".memory", "SEG OFF COUNT: COUNT bytes from SEG:OFF in hexadecimal, 16 a line", Memory},
      {".screenshot", "FILE.png: the visible page as an RGB PNG, through the palette", Screenshot},
      {".pixels", "X1 Y1 X2 Y2: colours of the visible page, absolute pixels, a line per row",
       Pixels},
      {".state", "FIELD...: fields of the graphics state (inRegs.AX, outRegs.BX for registers)",
       State},
      {".trace", "on|off|print: record interrupts; print those since the last print", Trace},
  };
  return list;
}

}  // namespace vorpex_tool
