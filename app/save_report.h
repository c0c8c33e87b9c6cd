// The line that tells a person at a terminal what the program wrote.
#pragma once

#include <cstdint>
#include <string>

namespace keldovar {

// "keldovar: saved NAME: W x H pixels, N colours" on stderr, only when stderr is a terminal;
// the colour count is that of the current mode.
void ReportSaved(const std::string& name, int32_t width, int32_t height);

}  // namespace keldovar
