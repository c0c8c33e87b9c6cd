// The mouse profile reader: any text is a profile or a MouseProfileError.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "machine/mouse/mouse_profile.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  try {
    pc::ParseMouseProfile(std::string_view(reinterpret_cast<const char*>(data), size), "fuzz");
  } catch (const pc::MouseProfileError&) {
  }
  return 0;
}
