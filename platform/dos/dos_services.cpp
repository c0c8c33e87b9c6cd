#include "platform/dos/dos_services.h"

#include "platform/machine.h"

namespace pc {

void DosServices::serve(RegisterSet& r) {
  switch (High(r.AX)) {
    case 0x30: {  // DOS version: AL = major, AH = minor, BH = OEM, BL:CX = serial
      const DosVersion v = version();
      r.AX = Word(v.minor, v.major);
      r.BX = 0;
      r.CX = 0;
      break;
    }
    case 0x35: {  // get interrupt vector AL into ES:BX
      const FarPointer p = interruptVector(Low(r.AX));
      r.ES = p.segment;
      r.BX = p.offset;
      break;
    }
    default:  // a function this DOS does not provide: AL = 0, as DOS answers
      SetLow(r.AX, 0);
      break;
  }
}

DosVersion DosServices::version() const {
  return DosVersion{5, 0};
}

FarPointer DosServices::interruptVector(uint8_t number) const {
  const uint32_t entry = static_cast<uint32_t>(number) * 4;
  return FarPointer{machine_.memory().read16(entry + 2), machine_.memory().read16(entry)};
}

}  // namespace pc
