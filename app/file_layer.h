// The application's own layer over the DOS file handles (interrupt 21h). Every request goes
// through DosCallStub, a routine of 8086 code that the module builds at program start in its
// data segment: it loads AX, BX, CX, DS and DX from operands inside its own code, raises
// interrupt 21h and hands back three results (flags and AL, AX, DX). An operation patches the
// operands it needs byte by byte; the others keep the value of the last operation that set
// them. Failures print their lines on the console; read, write, size and position failures
// then close the file and stop the program.
#pragma once

#include <cstdint>
#include <string>

namespace keldovar {

// Builds DosCallStub in the data segment of the current machine; the layer's operations need
// it. Called once at program start (again on a new machine).
void BuildDosCallStub();

// Handles are 16-bit; 0 is no file. Counts, positions and sizes are 32-bit.
// mode 0: open for reading and writing, 2: open read-only, any other: create or truncate.
void OpenFile(const std::string& name, int16_t& handle, int16_t mode);
// The same for a file written under a temporary name: the messages give shownName, the name of
// the file it is to replace.
void OpenFile(const std::string& name, int16_t& handle, int16_t mode, const std::string& shownName);
// Creates the named file only when no directory entry has the name (DOS 5Bh), with no message:
// 0 and the handle, or the DOS error (80: the name exists) and handle 0. The messages give
// shownName.
uint16_t CreateNewFile(const std::string& name, int16_t& handle, const std::string& shownName);
// The lines of an open or create that failed: "Error; file NAME not opened." between blank
// lines.
void ReportNotOpened(const std::string& shownName);
void CloseFile(int16_t handle);
// Has the file's data on the disk (DOS 68h) and closes it; a failure of either closes the file
// and stops the program (a failed commit first prints "Error writing file.").
void CommitAndCloseFile(int16_t handle);
// At most 65535 bytes per request (the low 16 bits of count go to DOS). A write that DOS takes
// only in part fails as a full disk; the stop report names the file and the reason.
void WriteFile(int16_t handle, int32_t count, int16_t segment, int16_t offset);
void ReadFile(int16_t handle, int32_t count, int16_t segment, int16_t offset);
void MoveFilePointer(int16_t handle, int32_t position, int32_t& newPosition);
int32_t GetFilePosition(int16_t handle);
int32_t GetFileSize(int16_t handle);  // leaves the position where it was

}  // namespace keldovar
