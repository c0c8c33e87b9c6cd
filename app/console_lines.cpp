#include "app/console_lines.h"

#include "platform/console/console.h"
#include "platform/platform.h"

namespace keldovar {

void PrintConsoleLine(std::string_view text) {
  pc::CurrentMachine().console().printLine(text);
}

}  // namespace keldovar
