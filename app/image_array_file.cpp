#include "app/image_array_file.h"

#include <array>
#include <string_view>

#include "app/data_segment.h"
#include "app/file_layer.h"
#include "app/file_replacement.h"
#include "platform/file_channel.h"
#include "platform/platform.h"

namespace keldovar {

namespace {

constexpr int32_t kPieceBytes = 65520;      // FFF0h
constexpr int32_t kPieceSegments = 0x0FFF;  // paragraphs per piece

// The working segment of a transfer, kept as a signed 16-bit value: past 32767 it wraps.
int32_t NextPieceSegment(int32_t segment) {
  segment += kPieceSegments;
  if (segment > 32767) segment -= 65536;
  return segment;
}

// Moves size bytes from or to segment:offset in whole pieces and a rest, one request each.
template <typename Transfer>
void TransferInPieces(int16_t handle, int32_t size, int16_t segment, int16_t offset,
                      Transfer transfer) {
  int32_t working = segment;
  for (int32_t piece = 0; piece < size / kPieceBytes; ++piece) {
    transfer(handle, kPieceBytes, static_cast<int16_t>(working), offset);
    working = NextPieceSegment(working);
  }
  const int32_t rest = size % kPieceBytes;
  if (rest > 0) transfer(handle, rest, static_cast<int16_t>(working), offset);
}

// The probe routine, 43 bytes in eleven 4-byte cells. Create-new entry at 0, called with the
// addresses of two result words ([BP+08h] first: flags and AL, [BP+06h] second: AX); operands:
// the data segment at 9-10, the name's offset at 14-15. Close entry at 35, no arguments;
// operand: the handle at 38-39.
constexpr std::array<uint8_t, 43> kProbeRoutine = {
    0x55,              //  0 push bp
    0x89, 0xE5,        //  1 mov bp, sp
    0xB4, 0x5B,        //  3 mov ah, 5Bh
    0xB9, 0x00, 0x00,  //  5 mov cx, 0
    0xBB, 0x00, 0x00,  //  8 mov bx, data segment
    0x8E, 0xDB,        // 11 mov ds, bx
    0xBA, 0x00, 0x00,  // 13 mov dx, name offset
    0xCD, 0x21,        // 16 int 21h
    0x89, 0xC3,        // 18 mov bx, ax
    0x9F,              // 20 lahf
    0x8B, 0x7E, 0x06,  // 21 mov di, [bp+6]
    0x89, 0x1D,        // 24 mov [di], bx
    0x8B, 0x7E, 0x08,  // 26 mov di, [bp+8]
    0x89, 0x05,        // 29 mov [di], ax
    0x5D,              // 31 pop bp
    0xCA, 0x04, 0x00,  // 32 retf 4
    0xB4, 0x3E,        // 35 mov ah, 3Eh
    0xBB, 0x00, 0x00,  // 37 mov bx, handle
    0xCD, 0x21,        // 40 int 21h
    0xCB,              // 42 retf
};
constexpr uint16_t kProbeCells = 11;
static_assert(kProbeRoutine.size() <= kProbeCells * 4);
constexpr uint16_t kProbeDataSegment = 9;
constexpr uint16_t kProbeName = 14;
constexpr uint16_t kProbeCloseEntry = 35;
constexpr uint16_t kProbeHandle = 38;

}  // namespace

bool SaveImageArray(const std::string& name, int16_t segment, int16_t offset, int32_t size) {
  int16_t handle = 0;
  FileReplacement replacement(
      name, [&](const std::string& temporary) { return CreateNewFile(temporary, handle, name); });
  if (!replacement.created()) {
    ReportNotOpened(name);
    return false;
  }
  // The header's fields, each a small variable of the data segment.
  const DataBlock header(7);
  header.poke(0, 0xFD);
  header.pokeWord(1, static_cast<uint16_t>(segment));
  header.poke(3, 0x00);
  header.poke(4, static_cast<uint8_t>((size & 0xFF0000) / 65536));
  header.pokeWord(5, static_cast<uint16_t>(size & 0xFFFF));
  const int16_t data = static_cast<int16_t>(pc::DataSegment());
  for (const auto& [at, bytes] : {std::pair{0, 1}, {1, 2}, {3, 1}, {4, 1}, {5, 2}})
    WriteFile(handle, bytes, data, static_cast<int16_t>(header.at(static_cast<uint16_t>(at))));
  TransferInPieces(handle, size, segment, offset, WriteFile);
  CommitAndCloseFile(handle);
  replacement.commit();
  return true;
}

void LoadImageArray(const std::string& name, int16_t segment, int16_t offset,
                    int32_t storageBytes) {
  int16_t handle = 0;
  OpenFile(name, handle, 2);
  if (handle <= 0) return;
  int32_t position = 0;
  MoveFilePointer(handle, 4, position);
  if (position == 4) {
    const DataBlock sizeBytes(3);  // a one-character string, then a 16-bit variable
    sizeBytes.pokeText(0, std::string(3, '\0'));
    const int16_t data = static_cast<int16_t>(pc::DataSegment());
    ReadFile(handle, 1, data, static_cast<int16_t>(sizeBytes.at(0)));
    ReadFile(handle, 2, data, static_cast<int16_t>(sizeBytes.at(1)));
    const int32_t size = sizeBytes.peek(0) * 65536 + sizeBytes.peekWord(1);
    TransferInPieces(handle, std::min(size, std::max(storageBytes, 0)), segment, offset, ReadFile);
  }
  CloseFile(handle);
}

int16_t ProbeFile(const std::string& name) {
  const std::string_view trimmed = TrimSpaces(name);
  const DataBlock path(static_cast<uint16_t>(trimmed.size() + 1));
  path.pokeText(0, trimmed);
  path.poke(static_cast<uint16_t>(trimmed.size()), 0);
  const DataBlock routine(kProbeCells * 4);
  for (size_t i = 0; i < kProbeRoutine.size(); ++i)
    routine.poke(static_cast<uint16_t>(i), kProbeRoutine[i]);
  routine.pokeWord(kProbeDataSegment, pc::DataSegment());
  routine.pokeWord(kProbeName, path.offset());
  const DataBlock results(4);
  pc::CallFar(pc::DataSegment(), routine.offset(), {results.at(0), results.at(2)});
  const bool carry = (results.peekWord(0) >> 8 & 1) != 0;
  const uint16_t code = results.peekWord(2);
  if (!carry) {
    routine.pokeWord(kProbeHandle, code);
    pc::CallFar(pc::DataSegment(), routine.at(kProbeCloseEntry), {});
    // The file just made is removed by the name it was made under.
    pc::DeleteNamedFile(trimmed);
    return kProbeAbsent;
  }
  if (code == 80) return kProbeExists;
  if (code == 3) return kProbePathNotFound;
  return kProbeOtherFailure;
}

}  // namespace keldovar
