#pragma once
// The hook that turns a fatal signal into a crash report. Installing it
// prepares everything a report needs that cannot be had safely once the
// process is failing (the module table, the stack's end, an alternate stack
// to run on); the handler itself only copies what the signal tells into a
// plain record and hands it to the filter, which may only format into fixed
// buffers and write. Afterwards the signal's default action ends the process.
#include <cstddef>
#include <cstdint>

#include "Win32/WinTypes.h"

namespace Platform {

// The exception codes that mean what the signals mean.
constexpr DWORD kFaultAccessViolation = 0xC0000005;
constexpr DWORD kFaultInPageError = 0xC0000006;
constexpr DWORD kFaultDatatypeMisalignment = 0x80000002;
constexpr DWORD kFaultIllegalInstruction = 0xC000001D;
constexpr DWORD kFaultPrivilegedInstruction = 0xC0000096;
constexpr DWORD kFaultIntegerDivideByZero = 0xC0000094;
constexpr DWORD kFaultIntegerOverflow = 0xC0000095;
constexpr DWORD kFaultFloatDenormalOperand = 0xC000008D;
constexpr DWORD kFaultFloatDivideByZero = 0xC000008E;
constexpr DWORD kFaultFloatInexactResult = 0xC000008F;
constexpr DWORD kFaultFloatInvalidOperation = 0xC0000090;
constexpr DWORD kFaultFloatOverflow = 0xC0000091;
constexpr DWORD kFaultFloatUnderflow = 0xC0000093;
constexpr DWORD kFaultArrayBoundsExceeded = 0xC000008C;
// An abort is a fail-fast: the program gave up on itself.
constexpr DWORD kFaultFailFast = 0xC0000409;

struct FaultRegisters {
  std::uint64_t rax = 0, rbx = 0, rcx = 0, rdx = 0, rsi = 0, rdi = 0, rbp = 0, rsp = 0, rip = 0;
  std::uint32_t eflags = 0;
  std::uint16_t cs = 0, ss = 0, ds = 0, es = 0, fs = 0, gs = 0;
};

// A file mapped into the process: its lowest and highest address, its size
// and last-write time (seconds since 1970, 0 when unknown).
struct FaultModule {
  static constexpr std::size_t kPathSize = 256;
  char path[kPathSize] = {};
  std::uintptr_t base = 0;
  std::uintptr_t end = 0;
  std::int64_t fileSize = 0;
  std::int64_t fileTime = 0;
};

constexpr std::size_t kFaultCodeBytes = 16;
// The stack is dumped for at most this many bytes above the stack pointer.
constexpr std::size_t kFaultStackBytes = 8192;
constexpr std::size_t kFaultStackWords = kFaultStackBytes / sizeof(std::uint64_t);

// The calls of the failing thread followed at most this deep.
constexpr std::size_t kMaxFaultFrames = 64;

struct FaultRecord {
  DWORD code = 0;
  // As an access violation's exception parameters: 0 read, 1 write; the address.
  DWORD parameterCount = 0;
  std::uint64_t parameters[2] = {};
  FaultRegisters registers;
  // The bytes from the instruction pointer on; a byte that could not be read is not read.
  unsigned char codeBytes[kFaultCodeBytes] = {};
  bool codeByteRead[kFaultCodeBytes] = {};
  // The words from the stack pointer up to the stack's end or the limit;
  // stackFaulted when a word on the way could not be read.
  std::uint64_t stackWords[kFaultStackWords] = {};
  std::size_t stackWordCount = 0;
  bool stackFaulted = false;
  // The failing thread's call stack, innermost first: the faulting
  // instruction, then each return address its frame pointers chain.
  std::uint64_t callStack[kMaxFaultFrames] = {};
  std::size_t callStackCount = 0;
  // Seconds since 1970 when the signal came.
  std::int64_t time = 0;
  const FaultModule* modules = nullptr;
  std::size_t moduleCount = 0;
};

// The filter gets the record while the process is failing; its answer is
// that of an exception filter, and with 0 (go on searching) the default
// action follows.
using FaultFilter = int (*)(const FaultRecord& record);

// Hooks SIGSEGV, SIGBUS, SIGILL, SIGFPE and SIGABRT for the calling thread's
// stack and prepares the program's symbols (Host/ProgramSymbols.h); the first such signal calls the filter, once. False
// when a signal could not be hooked (nothing is hooked then). SIGXFSZ is ignored: a write past a
// file-size limit fails with EFBIG, so the save reports it and keeps the old file.
bool InstallFatalSignalHook(FaultFilter filter);
// Puts back the handlers that were there before.
void RemoveFatalSignalHook();

// The code of a signal with its si_code, and whether it carries the
// access-violation parameters (a real fault, not a signal sent by someone).
DWORD FaultCodeOfSignal(int signal, int signalCode);

// Copies size bytes from any address; false, copying nothing sure, when the
// memory cannot be read. Safe inside a signal handler once the hook (or
// PrepareFaultReading) has run.
bool ReadMemorySafely(const void* address, void* out, std::size_t size);
bool PrepareFaultReading();

// The call stack from an instruction and frame pointer: the instruction, then
// the return address of each frame the chain leads to, as long as the chain
// climbs and its words can be read. Answers the count written.
std::size_t WalkFramePointers(std::uintptr_t instruction, std::uintptr_t framePointer, std::uint64_t* out,
                              std::size_t capacity);

// The programs and libraries mapped into this process (files whose first
// mapping begins with a program header), by base address, at most capacity.
// The hook prepares its table with it.
constexpr std::size_t kMaxFaultModules = 128;
std::size_t ListFaultModules(FaultModule* modules, std::size_t capacity);

}  // namespace Platform
