// The console's number-answer parser: the first byte chooses how many numbers of which kinds
// are asked for (bit k set: number k is an integer), the rest is the answer.
#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

#include "machine/console/number_answer.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  std::vector<pc::NumberKind> kinds;
  const int count = 1 + (data[0] >> 5);
  for (int k = 0; k < count; ++k)
    kinds.push_back((data[0] >> k) & 1 ? pc::NumberKind::kInteger : pc::NumberKind::kReal);
  const std::string_view answer(reinterpret_cast<const char*>(data + 1), size - 1);
  if (const auto numbers = pc::ParseNumberAnswer(answer, kinds))
    if (numbers->size() != kinds.size()) __builtin_trap();
  return 0;
}
