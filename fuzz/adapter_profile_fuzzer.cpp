// The adapter profile and card dump readers: any text is a card or a std::runtime_error naming
// the line.
#include <cstddef>
#include <cstdint>
#include <stdexcept>
#include <string_view>

#include "machine/video/adapter_profile.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  try {
    pc::ParseAdapterText(std::string_view(reinterpret_cast<const char*>(data), size), "fuzz");
  } catch (const std::runtime_error&) {
  }
  return 0;
}
