// Reals to and from text, the same in the native build and the web build: the web build's C++
// library has std::from_chars and std::to_chars for integers only, so there these give the same
// results from the C library.
#pragma once

#include <charconv>
#include <system_error>

namespace pc::portable {

// std::from_chars of a real in its general format: the same accepted text, end and errors.
std::from_chars_result ReadReal(const char* first, const char* last, double& value);
std::from_chars_result ReadReal(const char* first, const char* last, float& value);
// std::to_chars of a float in its shortest form, plain (general) or fixed.
std::to_chars_result WriteShortest(char* first, char* last, float value);
std::to_chars_result WriteShortestFixed(char* first, char* last, float value);

// The same through the C library (snprintf, strtod), which every build has; the functions
// above use these where the C++ library lacks its own.
namespace c_library {
std::from_chars_result ReadReal(const char* first, const char* last, double& value);
std::from_chars_result ReadReal(const char* first, const char* last, float& value);
std::to_chars_result WriteShortest(char* first, char* last, float value, std::chars_format format);
}  // namespace c_library

}  // namespace pc::portable
