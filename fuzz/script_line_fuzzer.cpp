// The runner's line parser: any bytes are split into tokens or refused as a ScriptError.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "tools/vorpex/script_error.h"
#include "tools/vorpex/script_parser.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view line(reinterpret_cast<const char*>(data), size);
  try {
    for (const vorpex_tool::Token& token : vorpex_tool::SplitLine(line)) {
      float real = 0;
      int64_t integer = 0;
      int16_t word = 0;
      vorpex_tool::ParseReal(token.text, real);
      vorpex_tool::ParseInteger(token.text, integer);
      vorpex_tool::ParseWord(token.text, word);
      if (token.quoted) vorpex_tool::SplitLine(vorpex_tool::QuoteString(token.text));
    }
  } catch (const vorpex_tool::ScriptError&) {
  }
  return 0;
}
