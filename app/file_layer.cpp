#include "app/file_layer.h"

#include <array>
#include <map>
#include <optional>
#include <stdexcept>

#include "app/console_lines.h"
#include "app/data_segment.h"
#include "platform/core/block_allocator.h"
#include "platform/core/program_stop.h"
#include "platform/file_channel.h"
#include "platform/host_services.h"
#include "platform/platform.h"

namespace keldovar {

namespace {

// DosCallStub: 46 bytes in 23 words. Operand bytes: AL 5, AH 6, BX 8-9, CX 11-12, the value
// for DS 14-15, DX 19-20. It is called with the addresses of three result words: [BP+0Ah]
// first (flags and AL), [BP+08h] second (AX), [BP+06h] third (DX).
constexpr std::array<uint8_t, 46> kDosCallStub = {
    0x55,              //  0 push bp
    0x89, 0xE5,        //  1 mov bp, sp
    0x1E,              //  3 push ds
    0xB8, 0x00, 0x3C,  //  4 mov ax, imm16
    0xBB, 0x00, 0x00,  //  7 mov bx, imm16
    0xB9, 0x00, 0x00,  // 10 mov cx, imm16
    0xBA, 0x00, 0x00,  // 13 mov dx, imm16 (the value for DS)
    0x8E, 0xDA,        // 16 mov ds, dx
    0xBA, 0xBB, 0xAA,  // 18 mov dx, imm16
    0xCD, 0x21,        // 21 int 21h
    0x89, 0xC3,        // 23 mov bx, ax
    0x9F,              // 25 lahf
    0x1F,              // 26 pop ds
    0x8B, 0x7E, 0x06,  // 27 mov di, [bp+6]
    0x89, 0x15,        // 30 mov [di], dx
    0x8B, 0x7E, 0x08,  // 32 mov di, [bp+8]
    0x89, 0x1D,        // 35 mov [di], bx
    0x8B, 0x7E, 0x0A,  // 37 mov di, [bp+10]
    0x89, 0x05,        // 40 mov [di], ax
    0x5D,              // 42 pop bp
    0xCA, 0x06, 0x00,  // 43 retf 6
};
static_assert(kDosCallStub.size() == 23 * 2, "23 16-bit words");

enum Operand : uint16_t { kAL = 5, kAH = 6, kBX = 8, kCX = 11, kDS = 14, kDX = 19 };

// Where the module's stub lives: on which machine, at which offset of its data segment.
struct StubPlace {
  pc::Machine* machine = nullptr;
  uint16_t offset = 0;
};
StubPlace stubPlace;

// The name each open handle's messages give: the name it was opened under, or the name of the
// file it is to replace.
std::map<int16_t, std::string> shownNames;

// The three words the routine leaves: the flags' low byte x 256 + AL, then AX, then DX.
struct StubResults {
  uint16_t flagsAndAl = 0;
  uint16_t ax = 0;
  uint16_t dx = 0;
  bool carry() const { return ((flagsAndAl & 0xFF00) >> 8 & 1) != 0; }
};

uint16_t StubOffset() {
  if (stubPlace.machine != &pc::CurrentMachine())
    throw std::logic_error("the DOS call routine is not built on this machine");
  return stubPlace.offset;
}

void PatchByte(uint16_t index, uint8_t value) {
  pc::PokeByte(pc::DataSegment(), static_cast<uint16_t>(StubOffset() + index), value);
}

void PatchWord(Operand operand, uint16_t value) {
  PatchByte(operand, pc::Low(value));
  PatchByte(static_cast<uint16_t>(operand + 1), pc::High(value));
}

StubResults CallStub() {
  const DataBlock results(6);
  pc::CallFar(pc::DataSegment(), StubOffset(), {results.at(0), results.at(2), results.at(4)});
  return StubResults{results.peekWord(0), results.peekWord(2), results.peekWord(4)};
}

// Calls the stub with DS:DX at the name, its spaces trimmed, as a zero-terminated string.
StubResults CallOnName(const std::string& name) {
  const std::string_view trimmed = TrimSpaces(name);
  const DataBlock path(static_cast<uint16_t>(trimmed.size() + 1));
  path.pokeText(0, trimmed);
  path.poke(static_cast<uint16_t>(trimmed.size()), 0);
  PatchWord(kDS, pc::DataSegment());
  PatchWord(kDX, path.offset());
  return CallStub();
}

uint16_t LowWord(int32_t v) {
  return static_cast<uint16_t>(v & 0xFFFF);
}

int32_t Position(const StubResults& r) {
  return static_cast<int32_t>((static_cast<uint32_t>(r.dx) << 16) | r.ax);
}

// Prints the failure lines, closes the file and stops the program.
[[noreturn]] void FailAndStop(std::initializer_list<std::string_view> lines, int16_t handle,
                              const std::string& report) {
  for (std::string_view line : lines) PrintConsoleLine(line);
  CloseFile(handle);
  throw pc::ProgramStop(report, 1);
}

// "cannot <verb> file <name>: <reason>" for the stop report of a handle.
std::string FileReport(std::string_view verb, int16_t handle, const std::string& reason) {
  const auto named = shownNames.find(handle);
  const std::string name =
      named != shownNames.end() ? named->second : "with handle " + std::to_string(handle);
  return "cannot " + std::string(verb) + " file " + name + ": " + reason;
}

}  // namespace

void BuildDosCallStub() {
  const auto start = pc::NearHeap().allocate(kDosCallStub.size());
  if (!start) throw pc::ProgramStop("out of data segment memory for the DOS call routine", 1);
  stubPlace = StubPlace{&pc::CurrentMachine(), static_cast<uint16_t>(*start)};
  shownNames.clear();
  for (size_t i = 0; i < kDosCallStub.size(); ++i)
    PatchByte(static_cast<uint16_t>(i), kDosCallStub[i]);
}

void OpenFile(const std::string& name, int16_t& handle, int16_t mode) {
  OpenFile(name, handle, mode, name);
}

void OpenFile(const std::string& name, int16_t& handle, int16_t mode,
              const std::string& shownName) {
  if (mode == 0) {
    PatchWord(kAL, 0x3D02);
  } else if (mode == 2) {
    PatchWord(kAL, 0x3D00);
  } else {
    PatchByte(kAH, 0x3C);
    PatchWord(kCX, 0);
  }
  const StubResults r = CallOnName(name);
  if (r.carry()) {
    ReportNotOpened(shownName);
    handle = 0;
    return;
  }
  handle = static_cast<int16_t>(r.ax);
  shownNames[handle] = shownName;
}

uint16_t CreateNewFile(const std::string& name, int16_t& handle, const std::string& shownName) {
  PatchByte(kAH, 0x5B);
  PatchWord(kCX, 0);
  const StubResults r = CallOnName(name);
  handle = r.carry() ? 0 : static_cast<int16_t>(r.ax);
  if (r.carry()) return r.ax;
  shownNames[handle] = shownName;
  return 0;
}

void ReportNotOpened(const std::string& shownName) {
  PrintConsoleLine("");
  PrintConsoleLine("Error; file " + shownName + " not opened.");
  PrintConsoleLine("");
}

namespace {
// Closes the handle (3Eh), saying so on the console when DOS refuses; the results.
StubResults CloseHandle(int16_t handle) {
  shownNames.erase(handle);
  PatchByte(kAH, 0x3E);
  PatchWord(kBX, static_cast<uint16_t>(handle));
  const StubResults r = CallStub();
  if (r.carry()) {
    PrintConsoleLine("");
    PrintConsoleLine("Error; file with handle " + std::to_string(handle) + " not closed.");
    PrintConsoleLine("");
  }
  return r;
}
}  // namespace

void CloseFile(int16_t handle) {
  CloseHandle(handle);
}

void CommitAndCloseFile(int16_t handle) {
  PatchByte(kAH, 0x68);
  PatchWord(kBX, static_cast<uint16_t>(handle));
  const StubResults committed = CallStub();
  if (committed.carry())
    FailAndStop({"", "Error writing file.", ""}, handle,
                FileReport("write", handle, pc::DosErrorText(committed.ax)));
  const std::string report = FileReport("close", handle, "");
  const StubResults closed = CloseHandle(handle);
  if (closed.carry()) throw pc::ProgramStop(report + pc::DosErrorText(closed.ax), 1);
}

namespace {
// One read (3Fh) or write (40h) of count bytes at segment:offset.
StubResults Transfer(uint8_t function, int16_t handle, int32_t count, int16_t segment,
                     int16_t offset) {
  PatchByte(kAH, function);
  PatchWord(kBX, static_cast<uint16_t>(handle));
  PatchWord(kCX, LowWord(count));
  PatchWord(kDS, static_cast<uint16_t>(segment));
  PatchWord(kDX, static_cast<uint16_t>(offset));
  return CallStub();
}
}  // namespace

// A write that DOS takes only in part is a full disk: a failure like a refused one, or the file
// would end short of what its header declares.
void WriteFile(int16_t handle, int32_t count, int16_t segment, int16_t offset) {
  const StubResults r = Transfer(0x40, handle, count, segment, offset);
  if (r.carry())
    FailAndStop({"", "Error writing file.", ""}, handle,
                FileReport("write", handle, pc::DosErrorText(r.ax)));
  if (r.ax < LowWord(count))
    FailAndStop({"", "Error writing file.", ""}, handle, FileReport("write", handle, "disk full"));
}

void ReadFile(int16_t handle, int32_t count, int16_t segment, int16_t offset) {
  const StubResults r = Transfer(0x3F, handle, count, segment, offset);
  if (r.carry())
    FailAndStop({"", "Error reading file.", ""}, handle,
                FileReport("read", handle, pc::DosErrorText(r.ax)));
}

void MoveFilePointer(int16_t handle, int32_t position, int32_t& newPosition) {
  PatchWord(kAL, 0x4200);
  PatchWord(kBX, static_cast<uint16_t>(handle));
  PatchWord(kCX, static_cast<uint16_t>(static_cast<uint32_t>(position) >> 16));
  PatchWord(kDX, LowWord(position));
  const StubResults r = CallStub();
  if (r.carry()) {
    PrintConsoleLine("");
    PrintConsoleLine("Error moving file pointer.");
    PrintConsoleLine("");
    newPosition = 0;
    return;
  }
  newPosition = Position(r);
}

namespace {
// Moves the pointer of handle by 0 from origin (1 current, 2 end); the position, or nothing.
std::optional<int32_t> PointerAt(int16_t handle, uint8_t origin) {
  PatchWord(kAL, pc::Word(0x42, origin));
  PatchWord(kBX, static_cast<uint16_t>(handle));
  PatchWord(kCX, 0);
  PatchWord(kDX, 0);
  const StubResults r = CallStub();
  if (r.carry()) return std::nullopt;
  return Position(r);
}
}  // namespace

int32_t GetFilePosition(int16_t handle) {
  const std::optional<int32_t> here = PointerAt(handle, 1);
  if (!here)
    FailAndStop({"", "Can't get file pointer location."}, handle,
                "stopped after a failed file position request");
  return *here;
}

int32_t GetFileSize(int16_t handle) {
  const int32_t kept = GetFilePosition(handle);
  const std::optional<int32_t> size = PointerAt(handle, 2);
  if (!size)
    FailAndStop({"", "Can't get file size."}, handle, "stopped after a failed file size request");
  int32_t back = 0;
  MoveFilePointer(handle, kept, back);
  return *size;
}

}  // namespace keldovar
