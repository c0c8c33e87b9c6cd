/*
 * Passes the application's text lines on to the platform's program console.
 */
#include "app/console_lines.h"

#include "platform/console.h"
#include "platform/host_services.h"

namespace keldovar {

void PrintConsoleLine(std::string_view text) {
  pc::ProgramConsole().printLine(text);
}

}  // namespace keldovar
