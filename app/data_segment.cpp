/*
 * Reserves blocks on the near heap and reads and writes them byte by byte through the data
 * segment. The destructor releases the block, so an offset handed to a DOS call holds only while
 * its DataBlock lives.
 */
#include "app/data_segment.h"

#include "platform/core/block_allocator.h"
#include "platform/core/program_stop.h"
#include "platform/host_services.h"
#include "platform/platform.h"

namespace keldovar {

DataBlock::DataBlock(uint16_t bytes) {
  const auto start = pc::NearHeap().allocate(bytes);
  if (!start)
    throw pc::ProgramStop("out of data segment memory (" + std::to_string(bytes) + " bytes)", 1);
  offset_ = static_cast<uint16_t>(*start);
}

DataBlock::~DataBlock() {
  pc::NearHeap().release(offset_);
}

void DataBlock::poke(uint16_t index, uint8_t value) const {
  pc::PokeByte(pc::DataSegment(), at(index), value);
}

void DataBlock::pokeWord(uint16_t index, uint16_t value) const {
  // Low byte first, the order in which the 8086 reads a word.
  poke(index, pc::Low(value));
  poke(static_cast<uint16_t>(index + 1), pc::High(value));
}

// Writes no ending zero; a caller that needs one pokes it after the text.
void DataBlock::pokeText(uint16_t index, std::string_view text) const {
  for (char c : text) poke(index++, static_cast<uint8_t>(c));
}

uint8_t DataBlock::peek(uint16_t index) const {
  return pc::PeekByte(pc::DataSegment(), at(index));
}

uint16_t DataBlock::peekWord(uint16_t index) const {
  return pc::Word(peek(static_cast<uint16_t>(index + 1)), peek(index));
}

std::string_view TrimSpaces(std::string_view name) {
  const size_t first = name.find_first_not_of(' ');
  // Empty or all spaces: substr would throw on npos.
  if (first == std::string_view::npos) return {};
  return name.substr(first, name.find_last_not_of(' ') - first + 1);
}

}  // namespace keldovar
