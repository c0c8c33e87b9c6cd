// Reals as text: the shortest decimal that reads back as the same single-precision value.
#pragma once

#include <charconv>
#include <string>

namespace vorpex {

inline std::string ShortestText(float v) {
  char text[32];
  return std::string(text, std::to_chars(text, text + sizeof text, v).ptr);
}

}  // namespace vorpex
