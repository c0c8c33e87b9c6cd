// The sign run: from the dialogue's answers to the saved file and back to the text screen.
#pragma once

#include "app/dialogue.h"

namespace keldovar {

// Draws the message centred in a filled box at the top-left corner of the chosen mode, waits
// for a key and saves the box as KELDOVAR.GET (key G) or KELDOVAR.BMP (any other key), then
// returns to the text screen. Returns the exit status: 0, or 1 when the image-array file
// could not be opened (its message was printed). Other failures stop the program.
int RunSign(DialogueAnswers answers);

}  // namespace keldovar
