/*
 * Turns a field's name into the text of its current value in the global vorpex::graphicsState. Two
 * tables pair names with pointers to members: one for plain numbers, one for register sets, whose
 * registers are named as record, dot, register. Lookup and listing walk the same tables and build
 * the names the same way, so a new row is at once both printable and listed.
 */
#include "tools/vorpex/state_fields.h"

#include <variant>

#include "graphics/display/graphics_state.h"
#include "graphics/display/real_text.h"
#include "tools/vorpex/script_parser.h"

namespace vorpex_tool {

namespace {

using vorpex::GraphicsState;
using Field =
    std::variant<int16_t GraphicsState::*, int32_t GraphicsState::*, float GraphicsState::*>;

// The variant keeps the member's own type, so a row for a member that is not int16_t, int32_t or
// float does not compile until Field gains that type.
struct NamedField {
  const char* name;
  Field field;
};

const NamedField kFields[] = {
    {"readWindow", &GraphicsState::readWindow},
    {"cursorCol", &GraphicsState::cursorCol},
    {"cursorRow", &GraphicsState::cursorRow},
    {"writeBank", &GraphicsState::writeBank},
    {"readBank", &GraphicsState::readBank},
    {"directAccess", &GraphicsState::directAccess},
    {"forceBios", &GraphicsState::forceBios},
    {"readSegment", &GraphicsState::readSegment},
    {"writeSegment", &GraphicsState::writeSegment},
    {"bankSize", &GraphicsState::bankSize},
    {"writeWindow", &GraphicsState::writeWindow},
    {"mouseCursorColor", &GraphicsState::mouseCursorColor},
    {"mouseLastX", &GraphicsState::mouseLastX},
    {"mouseLastY", &GraphicsState::mouseLastY},
    {"mouseMaxX", &GraphicsState::mouseMaxX},
    {"mouseMaxY", &GraphicsState::mouseMaxY},
    {"mouseScaleX", &GraphicsState::mouseScaleX},
    {"mouseScaleY", &GraphicsState::mouseScaleY},
    {"mouseRangeX1", &GraphicsState::mouseRangeX1},
    {"mouseRangeX2", &GraphicsState::mouseRangeX2},
    {"mouseRangeY1", &GraphicsState::mouseRangeY1},
    {"mouseRangeY2", &GraphicsState::mouseRangeY2},
    {"mouseButtons", &GraphicsState::mouseButtons},
    {"viewX1", &GraphicsState::viewX1},
    {"viewY1", &GraphicsState::viewY1},
    {"viewX2", &GraphicsState::viewX2},
    {"viewY2", &GraphicsState::viewY2},
    {"viewFill", &GraphicsState::viewFill},
    {"viewBorder", &GraphicsState::viewBorder},
    {"page", &GraphicsState::page},
    {"drawColor", &GraphicsState::drawColor},
    {"biosMode", &GraphicsState::biosMode},
    {"maxX", &GraphicsState::maxX},
    {"maxY", &GraphicsState::maxY},
    {"clipOff", &GraphicsState::clipOff},
    {"planes", &GraphicsState::planes},
    {"bitsPerPixel", &GraphicsState::bitsPerPixel},
};

struct NamedRecord {
  const char* name;
  pc::RegisterSet GraphicsState::*record;
};

// Each row stands for as many names as pc::kRegisterNames has entries.
const NamedRecord kRecords[] = {{"inRegs", &GraphicsState::inRegs},
                                {"outRegs", &GraphicsState::outRegs}};

// The visitor in StateFieldText picks among these overloads by the type of the member it is
// handed.
std::string Text(int16_t v) {
  return std::to_string(v);
}
std::string Text(int32_t v) {
  return std::to_string(v);
}
std::string Text(float v) {
  return vorpex::ShortestText(v);
}

}  // namespace

// Matching is exact, case included, so "maxx" does not find maxX. "inRegs.AX" matches no row of
// kFields, then is found by joining the record inRegs with the register AX.
std::optional<std::string> StateFieldText(std::string_view name) {
  const GraphicsState& g = vorpex::graphicsState;
  for (const NamedField& f : kFields)
    if (name == f.name) return std::visit([&](auto member) { return Text(g.*member); }, f.field);
  for (const NamedRecord& record : kRecords)
    for (const pc::NamedRegister& r : pc::kRegisterNames)
      if (name == std::string(record.name) + "." + std::string(r.name))
        return "0x" + HexText((g.*record.record).*r.field, 4);
  return std::nullopt;
}

// Plain fields come first in table order, then the registers of inRegs, then those of outRegs; no
// state is read.
std::vector<std::string> StateFieldNames() {
  std::vector<std::string> names;
  for (const NamedField& f : kFields) names.emplace_back(f.name);
  for (const NamedRecord& record : kRecords)
    for (const pc::NamedRegister& r : pc::kRegisterNames)
      names.push_back(std::string(record.name) + "." + std::string(r.name));
  return names;
}

}  // namespace vorpex_tool
