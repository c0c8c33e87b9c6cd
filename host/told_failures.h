// The last word of a program on a failure that none of its parts expects: memory running out, a
// stream or file-system error (such as a current directory that has been deleted). The program
// says what failed and ends with status 2, instead of aborting.
#pragma once

#include <functional>
#include <string_view>

namespace pc {

// The status of run(), or 2 after "PROGRAM: what failed" on stderr.
int RunTellingFailures(std::string_view program, const std::function<int()>& run);

}  // namespace pc
