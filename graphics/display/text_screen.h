// The 80-column text screen that SetScreenMode returns to, and the question it asks there
// when no VESA mode fits.
#pragma once

#include <string>

#include "graphics/display/library_modes.h"

namespace vorpex {

// Text mode 3 through the BIOS, with the console in its 80-column text state.
void ReturnToTextScreen();

// Asks for a hexadecimal BIOS mode on the text screen and returns the answer without blanks
// at either end. The empty answer stops the program (pc::ProgramStop).
std::string AskForFallbackMode(const LibraryMode& wanted);

}  // namespace vorpex
