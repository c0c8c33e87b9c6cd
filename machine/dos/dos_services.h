// DOS services (int 21h). serve() decodes the registers and calls one typed function per
// service; the typed functions never see the register record. File handles live in their own
// unit beside this one.
#pragma once

#include <cstdint>

#include "machine/dos/dos_files.h"
#include "platform/core/registers.h"

namespace pc {

class Machine;

// A real-mode address as segment:offset.
struct FarPointer {
  uint16_t segment = 0;
  uint16_t offset = 0;
  friend bool operator==(const FarPointer&, const FarPointer&) = default;
};

struct DosVersion {
  uint8_t major = 0;
  uint8_t minor = 0;
};

class DosServices {
 public:
  explicit DosServices(Machine& machine) : machine_(machine), files_(machine) {}
  void reset() { files_.reset(); }
  void serve(RegisterSet& r);  // int 21h: one case per function number in AH

  // 0Ah: reads one line from the keyboard into the buffer at segment:offset with DOS's editing
  // and echo. Byte 0 is the buffer size counting the carriage return: at most byte 0 - 1
  // characters are taken, then only Enter. They go from byte 2, followed by a carriage return,
  // and their count (without it) into byte 1. Backspace takes back the last character, Esc
  // starts the line afresh, a key refused for lack of room rings the bell.
  void bufferedInput(uint16_t segment, uint16_t offset);
  DosVersion version() const;                        // 30h
  FarPointer interruptVector(uint8_t number) const;  // 35h
  DosFiles& files() { return files_; }               // 3Ch-42h, 56h, 5Bh, 68h

 private:
  Machine& machine_;
  DosFiles files_;
};

}  // namespace pc
