/*
 * Moves bytes through the emulated address space where the header's inline paths do not suffice. A
 * block is cut into runs: runLength finds where the routing may change, readRun or writeRun finds
 * the host storage, and extendOverPages lengthens the run while video pages follow each other in
 * host memory. A run without storage goes byte by byte through read8 or write8. The window
 * functions cache the host place of a whole segment, so every change of the page maps must drop
 * those caches.
 */
#include "platform/core/memory.h"

#include <algorithm>

namespace pc {

Memory::Memory() : bytes_(kSize) {}

void Memory::reset() {
  // The video handler is kept; only contents and page mappings are cleared.
  bytes_.zero(kSize);
  unmapVideo();
}

void Memory::unmapVideo() {
  readMap_.fill(nullptr);
  writeMap_.fill(nullptr);
  // An empty run matches no page, so extendOverPages cannot take its shortcut with a stale host
  // pointer.
  lastRun_ = {};
  forgetWindows();
}

template <typename Map>
auto Memory::segmentPlace(const Map& map, uint16_t segment) const -> typename Map::value_type {
  constexpr uint32_t kSegmentBytes = 0x10000;
  const uint32_t rel = (uint32_t{segment} << 4) - kVideoStart;
  // The segment is tested first because rel wraps around below A000h. The last segment that fits
  // is B000h: 10000h + 10000h is just the size of the video range.
  if (segment < kVideoStart >> 4 || rel + kSegmentBytes > kVideoEnd - kVideoStart) return nullptr;
  const uint32_t first = rel >> kPageBits;
  const uint32_t within = rel & (kPageSize - 1);
  if (map[first] == nullptr) return nullptr;
  // Places are compared as numbers, as in extendOverPages.
  const uintptr_t start = reinterpret_cast<uintptr_t>(map[first]) + within;
  // A segment that starts inside a page touches 65 pages, not 64: for A001h rel is 10h, and (10h +
  // FFFFh) >> 10 is 64.
  const uint32_t last = (rel + kSegmentBytes - 1) >> kPageBits;
  for (uint32_t page = first + 1; page <= last; ++page) {
    if (reinterpret_cast<uintptr_t>(map[page]) != start - within + (page - first) * kPageSize)
      return nullptr;
  }
  return map[first] + within;
}

void Memory::writeWindowAfresh(uint16_t segment, uint16_t offset, uint8_t value) {
  if (uint8_t* at = segmentPlace(writeMap_, segment)) {
    // The view is replaced only on success; otherwise the old one stays valid for its own segment.
    writeWindow_ = {segment, at};
    at[offset] = value;
  } else {
    write8(Linear(segment, offset), value);
  }
}

uint8_t Memory::readWindowAfresh(uint16_t segment, uint16_t offset) const {
  if (const uint8_t* at = segmentPlace(readMap_, segment)) {
    readWindow_ = {segment, at};
    return at[offset];
  }
  return read8(Linear(segment, offset));
}

template <typename Map>
uint32_t Memory::extendOverPages(const Map& map, uint32_t address, uint32_t run, uint32_t count,
                                 const uint8_t* at) const {
  // Places are compared as numbers: a place behind a run's last page may lie past its storage.
  const auto place = [](const uint8_t* p) { return reinterpret_cast<uintptr_t>(p); };
  const uint32_t rel = address - kVideoStart;
  if (rel >= kVideoEnd - kVideoStart) return run;
  const uint32_t page = rel >> kPageBits;
  // The place is compared too, since the read and write maps can differ and lastRun_ describes
  // just one placement.
  if (page >= lastRun_.first && page < lastRun_.end &&
      place(at) == place(lastRun_.at) + (rel - (lastRun_.first << kPageBits)))
    return std::min(count, (lastRun_.end << kPageBits) - rel);
  while (run < count) {
    // Here rel + run is a page start, as runLength stopped at a page end. With rel 1008 and count
    // 2000, run grows from 16 to 1040 and then to 2000.
    const uint32_t next = rel + run;
    if (next >= kVideoEnd - kVideoStart || place(map[next >> kPageBits]) != place(at) + run) break;
    run += std::min(kPageSize, count - run);
  }
  return run;
}

uint32_t Memory::runLength(uint32_t address, uint32_t count) {
  uint32_t end = 0;
  if (address < kVideoStart) {
    end = kVideoStart;
  } else if (address < kVideoEnd) {
    // Setting the low ten bits gives the page's last byte: A03F0h ends at A0400h, leaving 16
    // bytes.
    end = ((address - kVideoStart) | (kPageSize - 1)) + kVideoStart + 1;
  } else if (address < kRomEnd) {
    end = kRomEnd;
  } else if (address < kSize) {
    end = kSize;
  } else {
    // Past the end nothing changes any more: reads give FFh and writes are dropped.
    return count;
  }
  return std::min(count, end - address);
}

const uint8_t* Memory::readRun(uint32_t address) const {
  if (address < kVideoStart || (address >= kRomStart && address < kSize)) return &bytes_[address];
  if (address < kVideoEnd) {
    const uint32_t rel = address - kVideoStart;
    const uint8_t* page = readMap_[rel >> kPageBits];
    return page ? page + (rel & (kPageSize - 1)) : nullptr;
  }
  return nullptr;
}

uint8_t* Memory::writeRun(uint32_t address) {
  // ROM is left out, unlike in readRun, so that its bytes reach write8 and are dropped there.
  if (address < kVideoStart || (address >= kRomEnd && address < kSize)) return &bytes_[address];
  if (address >= kVideoStart && address < kVideoEnd) {
    const uint32_t rel = address - kVideoStart;
    uint8_t* page = writeMap_[rel >> kPageBits];
    return page ? page + (rel & (kPageSize - 1)) : nullptr;
  }
  return nullptr;
}

void Memory::readRuns(uint32_t address, uint8_t* out, uint32_t count) const {
  while (count > 0) {
    uint32_t run = runLength(address, count);
    if (const uint8_t* from = readRun(address)) {
      run = extendOverPages(readMap_, address, run, count, from);
      std::copy(from, from + run, out);
    } else {
      for (uint32_t i = 0; i < run; ++i) out[i] = read8(address + i);
    }
    address += run;
    out += run;
    count -= run;
  }
}

void Memory::writeRuns(uint32_t address, const uint8_t* in, uint32_t count) {
  while (count > 0) {
    uint32_t run = runLength(address, count);
    if (uint8_t* to = writeRun(address)) {
      run = extendOverPages(writeMap_, address, run, count, to);
      std::copy(in, in + run, to);
    } else {
      for (uint32_t i = 0; i < run; ++i) write8(address + i, in[i]);
    }
    address += run;
    in += run;
    count -= run;
  }
}

void Memory::fillRuns(uint32_t address, uint8_t value, uint32_t count) {
  while (count > 0) {
    uint32_t run = runLength(address, count);
    if (uint8_t* to = writeRun(address)) {
      run = extendOverPages(writeMap_, address, run, count, to);
      std::fill(to, to + run, value);
    } else {
      for (uint32_t i = 0; i < run; ++i) write8(address + i, value);
    }
    address += run;
    count -= run;
  }
}

void Memory::writeRom(uint32_t address, const uint8_t* in, uint32_t count) {
  // Keeps kSize - address from wrapping around. The copy goes straight to bytes_, because write8
  // ignores ROM addresses.
  if (address >= kSize) return;
  std::copy_n(in, std::min(count, kSize - address), &bytes_[address]);
}

}  // namespace pc
