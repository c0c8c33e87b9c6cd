// The fields of GraphicsState by name, as .state prints them.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace vorpex_tool {

// The value of a field ("maxX", "inRegs.AX", ...) as text; nothing for an unknown name.
// Registers print as 0x hexadecimal, reals as their shortest text.
std::optional<std::string> StateFieldText(std::string_view name);

std::vector<std::string> StateFieldNames();

}  // namespace vorpex_tool
