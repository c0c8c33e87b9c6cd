// Reals as text: the shortest decimal that reads back as the same single-precision value.
#pragma once

#include <array>
#include <string>

#include "platform/core/number_text.h"

namespace vorpex {

inline std::string ShortestText(float v) {
  std::array<char, 32> text;  // enough for any float in its shortest form
  return std::string(text.data(),
                     pc::portable::WriteShortest(text.data(), text.data() + text.size(), v).ptr);
}

}  // namespace vorpex
