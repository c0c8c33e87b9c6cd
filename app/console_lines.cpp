#include "app/console_lines.h"

#include <string>

#include "platform/platform.h"

namespace keldovar {

void PrintConsoleLine(std::string_view text) {
  pc::CurrentMachine().terminal().writeOut(std::string(text) + "\n");
}

}  // namespace keldovar
