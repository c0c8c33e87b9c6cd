/*
 * Interprets a small set of 8086 instructions: moves, pushes and pops, LAHF, INT and far returns.
 * callFar builds a stack frame and calls step until the code returns to a marker address; step
 * fetches one opcode at CS:IP and carries it out. Registers, segments, IP and flags are members
 * shared by all the helpers, while memory and interrupts go through the machine. Code that meets
 * an unknown opcode, runs too long or leaves the stack unbalanced ends in a ProgramStop.
 */
#include "machine/cpu/cpu8086.h"

#include <cstdio>
#include <string>

#include "machine/machine.h"
#include "platform/core/memory_map.h"
#include "platform/core/program_stop.h"

namespace pc {

namespace {
// The far return address of a call: a spot in the system ROM that no routine runs.
constexpr uint16_t kReturnSegment = kSystemRomSegment;
constexpr uint16_t kReturnOffset = 0xFFF0;
// FLAGS after reset: bit 1 is always set on an 8086; interrupts enabled.
constexpr uint16_t kResetFlags = 0x0202;
// Routines of a few dozen instructions; more means the code went astray.
constexpr int kStepLimit = 100000;

std::string Address(uint16_t segment, uint16_t offset) {
  char text[16];
  std::snprintf(text, sizeof text, "%04X:%04X", segment, offset);
  return text;
}
}  // namespace

void Cpu8086::reset() {
  regs_.fill(0);
  segs_.fill(0);
  regs_[SP] = kStackTop;
  segs_[SS] = kStackSegment;
  segs_[DS] = segs_[ES] = kDataSegment;
  // CS:IP is only a placeholder here; callFar sets both before the first step.
  ip_ = 0;
  flags_ = kResetFlags;
}

RegisterSet Cpu8086::callFar(uint16_t segment, uint16_t offset,
                             std::initializer_list<uint16_t> args) {
  // SS, SP and DS start afresh on each call; ES, the flags and the general registers keep what was
  // there before.
  segs_[SS] = kStackSegment;
  regs_[SP] = kStackTop;
  segs_[DS] = kDataSegment;
  // Pushed in the order given, so the last argument lies nearest the return address. With two
  // arguments SP is 8 below kStackTop at entry: 4 bytes of arguments and 4 of return address.
  for (uint16_t a : args) push(a);
  push(kReturnSegment);
  push(kReturnOffset);
  segs_[CS] = segment;
  ip_ = offset;
  int steps = 0;
  // Compared before each fetch, so the byte at the return address is never executed.
  while (segs_[CS] != kReturnSegment || ip_ != kReturnOffset) {
    if (++steps > kStepLimit)
      throw ProgramStop("machine code called at " + Address(segment, offset) +
                            " did not return after " + std::to_string(kStepLimit) + " instructions",
                        1);
    step();
  }
  // The called code must release its own arguments: after two of them RETF 4 brings SP back to
  // kStackTop, while a plain RETF leaves it 4 short and stops the program.
  if (regs_[SP] != kStackTop || segs_[SS] != kStackSegment)
    throw ProgramStop("machine code called at " + Address(segment, offset) +
                          " returned with an unbalanced stack (SS:SP " +
                          Address(segs_[SS], regs_[SP]) + ", expected " +
                          Address(kStackSegment, kStackTop) + ")",
                      1);
  return registerSet();
}

void Cpu8086::step() {
  // Kept because fetching moves IP on, and an error must name the start of the instruction.
  instructionSegment_ = segs_[CS];
  instructionOffset_ = ip_;
  const uint8_t op = fetch8();
  // The low three bits of these opcodes number the register: 53h & 7 is 3, BX.
  if (op >= 0x50 && op <= 0x57) return push(regs_[op & 7]);              // PUSH r16
  if (op >= 0x58 && op <= 0x5F) return void(regs_[op & 7] = pop());      // POP r16
  if (op >= 0xB0 && op <= 0xB7) return setReg8(op & 7, fetch8());        // MOV r8, imm8
  if (op >= 0xB8 && op <= 0xBF) return void(regs_[op & 7] = fetch16());  // MOV r16, imm16
  switch (op) {
    case 0x06:
    case 0x0E:
    case 0x16:
    // Bits 3 and 4 number the segment register: 1Eh >> 3 is 3, DS.
    case 0x1E: return push(segs_[op >> 3]);  // PUSH sreg
    case 0x07:
    case 0x17:
    case 0x1F: segs_[op >> 3] = pop(); return;  // POP sreg
    case 0x88: {                                // MOV r/m8, r8
      const uint8_t m = fetch8();
      // The ModR/M byte has to be fetched before decodeModRm runs, which may fetch displacement
      // bytes that follow it. Its middle three bits name the register operand.
      return write8(decodeModRm(m), reg8((m >> 3) & 7));
    }
    case 0x89: {  // MOV r/m16, r16
      const uint8_t m = fetch8();
      return write16(decodeModRm(m), regs_[(m >> 3) & 7]);
    }
    case 0x8A: {  // MOV r8, r/m8
      const uint8_t m = fetch8();
      return setReg8((m >> 3) & 7, read8(decodeModRm(m)));
    }
    case 0x8B: {  // MOV r16, r/m16
      const uint8_t m = fetch8();
      regs_[(m >> 3) & 7] = read16(decodeModRm(m));
      return;
    }
    case 0x8C: {  // MOV r/m16, sreg
      const uint8_t m = fetch8();
      // Only four segment registers exist, so numbers 4 to 7 leave the switch and are reported as
      // unknown.
      if (((m >> 3) & 7) > DS) break;
      return write16(decodeModRm(m), segs_[(m >> 3) & 3]);
    }
    case 0x8E: {  // MOV sreg, r/m16
      const uint8_t m = fetch8();
      const uint8_t s = (m >> 3) & 7;
      // CS cannot be loaded by a move; here it changes only through callFar and a far return.
      if (s > DS || s == CS) break;
      segs_[s] = read16(decodeModRm(m));
      return;
    }
    case 0x9F:  // LAHF
      // AH gets the low byte of FLAGS, with bits 3 and 5 cleared and bit 1 set.
      setReg8(4, static_cast<uint8_t>((flags_ & 0xD5) | 0x02));
      return;
    case 0xCA: return farReturn(fetch16());         // RETF imm16
    case 0xCB: return farReturn(0);                 // RETF
    case 0xCD: return softwareInterrupt(fetch8());  // INT imm8
    default: break;
  }
  unknown(op, instructionOffset_);
}

void Cpu8086::unknown(uint8_t opcode, uint16_t at) const {
  char text[8];
  std::snprintf(text, sizeof text, "%02Xh", opcode);
  throw ProgramStop(std::string("machine code: unknown instruction ") + text + " at " +
                        Address(instructionSegment_, at),
                    1);
}

uint8_t Cpu8086::fetch8() {
  const uint8_t v = machine_.memory().read8(segs_[CS], ip_);
  // IP wraps from FFFFh to 0000h within the same segment.
  ip_ = static_cast<uint16_t>(ip_ + 1);
  return v;
}

uint16_t Cpu8086::fetch16() {
  // The low byte comes first in memory, so 34h 12h reads as 1234h. The separate statement fixes
  // the order of the two fetches.
  const uint8_t low = fetch8();
  return Word(fetch8(), low);
}

void Cpu8086::push(uint16_t v) {
  // SP moves down before the write, so it points at the last word pushed.
  regs_[SP] = static_cast<uint16_t>(regs_[SP] - 2);
  machine_.memory().write16(segs_[SS], regs_[SP], v);
}

uint16_t Cpu8086::pop() {
  const uint16_t v = machine_.memory().read16(segs_[SS], regs_[SP]);
  regs_[SP] = static_cast<uint16_t>(regs_[SP] + 2);
  return v;
}

// ModR/M: mod 3 names a register; otherwise a memory operand from the base and index of rm,
// with BP-based forms in SS and the others in DS.
Cpu8086::Operand Cpu8086::decodeModRm(uint8_t modrm) {
  const uint8_t mod = modrm >> 6;
  const uint8_t rm = modrm & 7;
  Operand op;
  if (mod == 3) {
    op.isRegister = true;
    op.index = rm;
    return op;
  }
  uint16_t address = 0;
  bool stackBased = false;
  switch (rm) {
    case 0: address = static_cast<uint16_t>(regs_[BX] + regs_[SI]); break;
    case 1: address = static_cast<uint16_t>(regs_[BX] + regs_[DI]); break;
    case 2:
      address = static_cast<uint16_t>(regs_[BP] + regs_[SI]);
      stackBased = true;
      break;
    case 3:
      address = static_cast<uint16_t>(regs_[BP] + regs_[DI]);
      stackBased = true;
      break;
    case 4: address = regs_[SI]; break;
    case 5: address = regs_[DI]; break;
    case 6:
      // With mod 0 this form has no base register: a 16-bit address follows in the code and is
      // taken in DS.
      if (mod == 0) {
        address = fetch16();
      } else {
        address = regs_[BP];
        stackBased = true;
      }
      break;
    default: address = regs_[BX]; break;
  }
  // The byte is signed: with BP 0010h and FEh (-2) the offset is 000Eh. Sums wrap at 16 bits and
  // never carry into the segment.
  if (mod == 1) address = static_cast<uint16_t>(address + static_cast<int8_t>(fetch8()));
  if (mod == 2) address = static_cast<uint16_t>(address + fetch16());
  op.segment = segs_[stackBased ? SS : DS];
  op.offset = address;
  return op;
}

uint16_t Cpu8086::read16(const Operand& op) const {
  if (op.isRegister) return regs_[op.index];
  return machine_.memory().read16(op.segment, op.offset);
}

void Cpu8086::write16(const Operand& op, uint16_t v) {
  if (op.isRegister) {
    regs_[op.index] = v;
  } else {
    machine_.memory().write16(op.segment, op.offset, v);
  }
}

uint8_t Cpu8086::read8(const Operand& op) const {
  if (op.isRegister) return reg8(op.index);
  return machine_.memory().read8(op.segment, op.offset);
}

void Cpu8086::write8(const Operand& op, uint8_t v) {
  if (op.isRegister) {
    setReg8(op.index, v);
  } else {
    machine_.memory().write8(op.segment, op.offset, v);
  }
}

// Byte registers AL, CL, DL, BL, AH, CH, DH, BH.
uint8_t Cpu8086::reg8(uint8_t index) const {
  // Index 5 & 3 is 1, CX, and 5 is not below 4, so the high byte is taken: CH.
  const uint16_t r = regs_[index & 3];
  return index < 4 ? Low(r) : High(r);
}

void Cpu8086::setReg8(uint8_t index, uint8_t v) {
  uint16_t& r = regs_[index & 3];
  if (index < 4) {
    SetLow(r, v);
  } else {
    SetHigh(r, v);
  }
}

RegisterSet Cpu8086::registerSet() const {
  RegisterSet out;
  out.AX = regs_[AX];
  out.BX = regs_[BX];
  out.CX = regs_[CX];
  out.DX = regs_[DX];
  out.BP = regs_[BP];
  out.SI = regs_[SI];
  out.DI = regs_[DI];
  out.FLAGS = flags_;
  out.DS = segs_[DS];
  out.ES = segs_[ES];
  return out;
}

// INT n reaches the machine's dispatcher with the full register set; the service's FLAGS come
// back as they are (DOS reports through the carry flag).
void Cpu8086::softwareInterrupt(uint8_t n) {
  RegisterSet r = registerSet();
  machine_.interrupt(n, r);
  // CS, IP, SS and SP are not copied back, since the register set filled above does not carry
  // them.
  regs_[AX] = r.AX;
  regs_[BX] = r.BX;
  regs_[CX] = r.CX;
  regs_[DX] = r.DX;
  regs_[BP] = r.BP;
  regs_[SI] = r.SI;
  regs_[DI] = r.DI;
  // Bit 1 is forced on again, whatever the service left there.
  flags_ = static_cast<uint16_t>(r.FLAGS | 0x0002);
  segs_[DS] = r.DS;
  segs_[ES] = r.ES;
}

void Cpu8086::farReturn(uint16_t release) {
  // The offset comes off first because callFar pushed it last. The release is added only after
  // both pops, as the arguments lie above the return address.
  ip_ = pop();
  segs_[CS] = pop();
  regs_[SP] = static_cast<uint16_t>(regs_[SP] + release);
}

}  // namespace pc
