/*
 * Runs a program's main function and turns an exception derived from std::exception into a line on
 * stderr and status 2.
 */
#include "host/told_failures.h"

#include <cstdio>
#include <new>
#include <string>

namespace pc {

namespace {

int Tell(std::string_view program, const std::string& what) {
  // The precision bounds the print, since a string_view need not end in a null.
  std::fprintf(stderr, "%.*s: %s\n", static_cast<int>(program.size()), program.data(),
               what.c_str());
  return 2;
}

}  // namespace

int RunTellingFailures(std::string_view program, const std::function<int()>& run) {
  try {
    return run();
  } catch (const std::bad_alloc&) {
    return Tell(program, "out of memory");
  } catch (const std::exception& e) {  // a filesystem_error or an ios_base::failure says what
    return Tell(program, e.what());
  }
}

}  // namespace pc
