// A minimal 8086 interpreter for the routines the program builds in memory: the DOS call
// routines of the file layer and the file probe. It knows only the instructions those routines
// use and stops the program, naming the opcode and its address, on any other.
//
// Known instructions: PUSH/POP of a general or segment register; MOV between registers and
// memory (88h-8Bh), to and from a segment register (8Ch, 8Eh), of an immediate into a register
// (B0h-BFh); INT n; LAHF; RETF and RETF n.
#pragma once

#include <array>
#include <cstdint>
#include <initializer_list>

#include "platform/core/registers.h"

namespace pc {

class Machine;

class Cpu8086 {
 public:
  explicit Cpu8086(Machine& machine) : machine_(machine) {}
  void reset();

  // Calls the routine at segment:offset as a far procedure, the way a program's CALL of
  // machine code does: DS is the program's data segment, each argument word is pushed in the
  // order given (so the last one lies nearest the return address, at [BP+6] after the
  // routine's PUSH BP / MOV BP,SP), then the far return address. Runs until the routine's far
  // return comes back; the routine must remove exactly its arguments. Returns the registers
  // as the routine left them.
  RegisterSet callFar(uint16_t segment, uint16_t offset, std::initializer_list<uint16_t> args);

 private:
  // General registers in their encoding order.
  enum Reg : uint8_t { AX, CX, DX, BX, SP, BP, SI, DI };
  // Segment registers in their encoding order.
  enum Seg : uint8_t { ES, CS, SS, DS };

  struct Operand {  // a decoded ModR/M operand
    bool isRegister = false;
    uint8_t index = 0;     // register number when isRegister
    uint16_t segment = 0;  // memory operand
    uint16_t offset = 0;
  };

  void step();
  [[noreturn]] void unknown(uint8_t opcode, uint16_t at) const;
  uint8_t fetch8();
  uint16_t fetch16();
  void push(uint16_t v);
  uint16_t pop();
  Operand decodeModRm(uint8_t modrm);
  uint16_t read16(const Operand& op) const;
  void write16(const Operand& op, uint16_t v);
  uint8_t read8(const Operand& op) const;
  void write8(const Operand& op, uint8_t v);
  uint8_t reg8(uint8_t index) const;
  void setReg8(uint8_t index, uint8_t v);
  void softwareInterrupt(uint8_t n);
  // The general, FLAGS, DS and ES registers as an interrupt's register record.
  RegisterSet registerSet() const;
  void farReturn(uint16_t release);

  Machine& machine_;
  std::array<uint16_t, 8> regs_{};
  std::array<uint16_t, 4> segs_{};
  uint16_t ip_ = 0;
  uint16_t flags_ = 0;
  uint16_t instructionSegment_ = 0;  // CS:IP of the instruction being run, for stop reports
  uint16_t instructionOffset_ = 0;
};

}  // namespace pc
