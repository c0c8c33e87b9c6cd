// DOS services (int 21h). serve() decodes the registers and calls one typed function per
// service; the typed functions never see the register record. File handles live in their own
// unit beside this one.
#pragma once

#include <cstdint>

#include "platform/core/registers.h"
#include "platform/dos/dos_files.h"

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

  DosVersion version() const;                        // 30h
  FarPointer interruptVector(uint8_t number) const;  // 35h
  DosFiles& files() { return files_; }               // 3Ch-42h, 5Bh

 private:
  Machine& machine_;
  DosFiles files_;
};

}  // namespace pc
