#include "machine/dos/dos_services.h"

#include <string>
#include <vector>

#include "machine/console/machine_console.h"
#include "machine/keyboard/keyboard.h"
#include "machine/machine.h"

namespace pc {

namespace {

// Longest name DOS takes, terminating zero included.
constexpr uint16_t kMaxNameBytes = 128;

// The zero-terminated name at segment:offset; empty with error 3 when no zero ends it in time.
DosResult ReadName(const Memory& memory, uint16_t segment, uint16_t offset, std::string& name) {
  name.clear();
  for (uint16_t i = 0; i < kMaxNameBytes; ++i) {
    const uint8_t c = memory.read8(Linear(segment, offset) + i);
    if (c == 0) return DosResult{};
    name.push_back(static_cast<char>(c));
  }
  name.clear();
  return DosResult{dos_error::kPathNotFound, 0};
}

// Carry clear and AX = the value, or carry set and AX = the error code.
void Reply(RegisterSet& r, const DosResult& result) {
  SetCarry(r, !result.ok());
  r.AX = static_cast<uint16_t>(result.ok() ? result.value : result.error);
}

// Runs a file service on the name at DS:DX.
template <typename Service>
void ServeNamed(const Memory& memory, RegisterSet& r, Service service) {
  std::string name;
  const DosResult bad = ReadName(memory, r.DS, r.DX, name);
  Reply(r, bad.ok() ? service(name) : bad);
}

}  // namespace

void DosServices::serve(RegisterSet& r) {
  switch (High(r.AX)) {
    case 0x0A:  // buffered keyboard input at DS:DX
      bufferedInput(r.DS, r.DX);
      break;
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
    case 0x3C:  // create or truncate the file named at DS:DX; AX = handle
      ServeNamed(machine_.memory(), r, [&](const std::string& n) { return files_.create(n); });
      break;
    case 0x3D:  // open the file named at DS:DX with access AL; AX = handle
      ServeNamed(machine_.memory(), r,
                 [&](const std::string& n) { return files_.open(n, Low(r.AX)); });
      break;
    case 0x3E:  // close handle BX
      Reply(r, files_.close(r.BX));
      break;
    case 0x3F: {  // read CX bytes from handle BX to DS:DX; AX = bytes read
      std::vector<uint8_t> bytes(r.CX);
      const DosResult result = files_.read(r.BX, bytes);
      if (result.ok()) machine_.memory().writeBlock(Linear(r.DS, r.DX), bytes.data(), result.value);
      Reply(r, result);
      break;
    }
    case 0x40: {  // write CX bytes from DS:DX to handle BX; AX = bytes written
      std::vector<uint8_t> bytes(r.CX);
      machine_.memory().readBlock(Linear(r.DS, r.DX), bytes.data(), r.CX);
      Reply(r, files_.write(r.BX, bytes));
      break;
    }
    case 0x41:  // delete the file named at DS:DX
      ServeNamed(machine_.memory(), r, [&](const std::string& n) { return files_.remove(n); });
      break;
    case 0x42: {  // move the pointer of handle BX by CX:DX from origin AL; DX:AX = position
      const DosResult result =
          files_.seek(r.BX, Low(r.AX), static_cast<int32_t>((uint32_t{r.CX} << 16) | r.DX));
      Reply(r, result);
      if (result.ok()) r.DX = static_cast<uint16_t>(result.value >> 16);
      break;
    }
    case 0x56: {  // rename the file named at DS:DX to the name at ES:DI
      std::string from, to;
      DosResult bad = ReadName(machine_.memory(), r.DS, r.DX, from);
      if (bad.ok()) bad = ReadName(machine_.memory(), r.ES, r.DI, to);
      Reply(r, bad.ok() ? files_.rename(from, to) : bad);
      break;
    }
    case 0x5B:  // create the file named at DS:DX unless it exists; AX = handle
      ServeNamed(machine_.memory(), r, [&](const std::string& n) { return files_.createNew(n); });
      break;
    case 0x68:  // commit handle BX: its data on the disk
      Reply(r, files_.commit(r.BX));
      break;
    default:  // a function this DOS does not provide: AL = 0, as DOS answers
      SetLow(r.AX, 0);
      break;
  }
}

void DosServices::bufferedInput(uint16_t segment, uint16_t offset) {
  Memory& memory = machine_.memory();
  MachineConsole& console = machine_.console();
  const uint8_t size = memory.read8(segment, offset);
  if (size == 0) return;
  std::string line;
  for (;;) {
    const std::string key = machine_.keyboard().waitKey();
    if (key.size() != 1) continue;  // extended keys have no editing function here
    const char c = key[0];
    if (c == '\r') break;
    if (c == '\b') {
      if (line.empty()) continue;
      line.pop_back();
      console.echoTypedKeys("\b \b");
    } else if (c == '\x1b') {
      line.clear();
      console.echoTypedKeys("\\\r\n");
    } else if (line.size() + 1 < size) {
      line.push_back(c);
      console.echoTypedKeys(key);
    } else {
      console.echoTypedKeys("\a");
    }
  }
  console.echoTypedKeys("\r");
  console.endTypedLine(line);
  for (std::size_t i = 0; i < line.size(); ++i)
    memory.write8(segment, static_cast<uint16_t>(offset + 2 + i), static_cast<uint8_t>(line[i]));
  memory.write8(segment, static_cast<uint16_t>(offset + 2 + line.size()), '\r');
  memory.write8(segment, static_cast<uint16_t>(offset + 1), static_cast<uint8_t>(line.size()));
}

DosVersion DosServices::version() const {
  return DosVersion{5, 0};
}

FarPointer DosServices::interruptVector(uint8_t number) const {
  const uint32_t entry = static_cast<uint32_t>(number) * 4;
  return FarPointer{machine_.memory().read16(entry + 2), machine_.memory().read16(entry)};
}

}  // namespace pc
