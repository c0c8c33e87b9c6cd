/*
 * Takes near-heap space in the constructor and returns it in the destructor, tying the block's
 * lifetime to the object's.
 */
#include "graphics/text/data_block.h"

#include <string>

#include "platform/core/program_stop.h"
#include "platform/platform.h"

namespace vorpex {

DataBlock::DataBlock(uint32_t bytes) {
  const auto start = pc::CurrentMachine().nearHeap().allocate(bytes);
  if (!start) {
    // Throwing leaves the object unconstructed, so its destructor never runs and releases nothing.
    throw pc::ProgramStop("Out of memory: no room for " + std::to_string(bytes) +
                              " bytes in the data segment.",
                          1);
  }
  offset_ = static_cast<uint16_t>(*start);
}

DataBlock::~DataBlock() { pc::CurrentMachine().nearHeap().release(offset_); }

uint16_t DataBlock::segment() const { return pc::CurrentMachine().dataSegment(); }

}  // namespace vorpex
