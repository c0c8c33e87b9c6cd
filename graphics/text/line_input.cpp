#include <string>

#include "graphics/display/graphics_state.h"
#include "graphics/display/interrupts.h"
#include "graphics/display/scratch_buffer.h"
#include "graphics/text/text_input.h"
#include "graphics/text/text_output.h"
#include "platform/core/convert.h"
#include "platform/platform.h"

namespace vorpex {

namespace {
// DOS buffered input: byte 0 the maximum, byte 1 the count returned, then the characters.
constexpr uint16_t kLineBufferBytes = 258;
}  // namespace

void InputLine(std::string_view prompt, std::string& result) {
  PrintText(std::string(prompt) + ";");
  const ScratchBuffer block(kLineBufferBytes);
  // Both first bytes FFh: DOS takes up to 254 characters and the carriage return.
  pc::PokeByte(block.segment(), block.offset(), 0xFF);
  pc::PokeByte(block.segment(), pc::LowWord(block.offset() + 1), 0xFF);

  RegisterSet& in = graphicsState.inRegs;
  in.AX = 0x0A00;  // buffered keyboard input
  in.DS = block.segment();
  in.DX = block.offset();
  Interrupt(0x21);

  result.clear();
  const uint8_t count = pc::PeekByte(in.DS, pc::LowWord(in.DX + 1));
  for (uint16_t i = 1; i <= count; ++i) {
    result += static_cast<char>(pc::PeekByte(in.DS, pc::LowWord(in.DX + 1 + i)));
  }
}

}  // namespace vorpex
