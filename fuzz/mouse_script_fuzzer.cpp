// The mouse-script reader: any text is a list of steps or a MouseScriptError.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "machine/mouse/mouse_script.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  try {
    pc::ParseMouseScript(std::string_view(reinterpret_cast<const char*>(data), size), "fuzz");
  } catch (const pc::MouseScriptError&) {
  }
  return 0;
}
