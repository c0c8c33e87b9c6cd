// Lines the application prints on its text console.
#pragma once

#include <string_view>

namespace keldovar {

// Prints the text followed by a line end.
void PrintConsoleLine(std::string_view text);

}  // namespace keldovar
