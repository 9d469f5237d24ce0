#include "Host/FatalSignals.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <ucontext.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <fstream>
#include <sstream>
#include <string>

#include "Host/ProgramSymbols.h"

namespace Platform {

namespace {

constexpr int kHookedSignals[] = {SIGSEGV, SIGBUS, SIGILL, SIGFPE, SIGABRT};
constexpr std::size_t kSignalCount = sizeof kHookedSignals / sizeof kHookedSignals[0];
// Room for the handler and the filter's fixed buffers, also after a stack overflow.
constexpr std::size_t kAltStackSize = 256 * 1024;

struct HookState {
  FaultFilter filter = nullptr;
  bool installed = false;
  volatile sig_atomic_t handling = 0;
  struct sigaction previous[kSignalCount] = {};
  struct sigaction previousFileSize = {};
  stack_t previousAltStack = {};
  std::uintptr_t stackEnd = 0;
  FaultModule modules[kMaxFaultModules];
  std::size_t moduleCount = 0;
  FaultRecord record;
  alignas(16) unsigned char altStack[kAltStackSize];
};

HookState& Hook() {
  static HookState* state = new HookState;  // kept to process exit: a signal may come late
  return *state;
}

// A pipe to copy memory through: the kernel answers EFAULT instead of faulting.
int gProbe[2] = {-1, -1};

struct Mapping {
  std::uintptr_t start = 0;
  std::uintptr_t end = 0;
  std::string path;
};

// Each line of /proc/self/maps: "start-end perms offset dev inode [path]".
template <typename Visit>
void ForEachMapping(Visit visit) {
  std::ifstream maps("/proc/self/maps");
  std::string line;
  while (std::getline(maps, line)) {
    std::istringstream in(line);
    std::string range, perms, offset, device, inode, path;
    in >> range >> perms >> offset >> device >> inode;
    std::getline(in >> std::ws, path);
    const std::size_t dash = range.find('-');
    if (dash == std::string::npos) continue;
    Mapping m;
    m.start = static_cast<std::uintptr_t>(std::stoull(range.substr(0, dash), nullptr, 16));
    m.end = static_cast<std::uintptr_t>(std::stoull(range.substr(dash + 1), nullptr, 16));
    m.path = path;
    visit(m);
  }
}

std::uintptr_t StackEndOf(std::uintptr_t address) {
  std::uintptr_t end = 0;
  ForEachMapping([&](const Mapping& m) {
    if (address >= m.start && address < m.end) end = m.end;
  });
  return end;
}

std::uintptr_t CurrentStackAddress() { return reinterpret_cast<std::uintptr_t>(__builtin_frame_address(0)); }

void FillRegisters(FaultRegisters& r, const void* context) {
#if defined(__x86_64__)
  const mcontext_t& m = static_cast<const ucontext_t*>(context)->uc_mcontext;
  r.rax = static_cast<std::uint64_t>(m.gregs[REG_RAX]);
  r.rbx = static_cast<std::uint64_t>(m.gregs[REG_RBX]);
  r.rcx = static_cast<std::uint64_t>(m.gregs[REG_RCX]);
  r.rdx = static_cast<std::uint64_t>(m.gregs[REG_RDX]);
  r.rsi = static_cast<std::uint64_t>(m.gregs[REG_RSI]);
  r.rdi = static_cast<std::uint64_t>(m.gregs[REG_RDI]);
  r.rbp = static_cast<std::uint64_t>(m.gregs[REG_RBP]);
  r.rsp = static_cast<std::uint64_t>(m.gregs[REG_RSP]);
  r.rip = static_cast<std::uint64_t>(m.gregs[REG_RIP]);
  r.eflags = static_cast<std::uint32_t>(m.gregs[REG_EFL]);
  // cs, gs, fs and ss share one word, 16 bits each.
  const auto segments = static_cast<std::uint64_t>(m.gregs[REG_CSGSFS]);
  r.cs = static_cast<std::uint16_t>(segments);
  r.gs = static_cast<std::uint16_t>(segments >> 16);
  r.fs = static_cast<std::uint16_t>(segments >> 32);
  r.ss = static_cast<std::uint16_t>(segments >> 48);
#elif defined(__aarch64__)
  const mcontext_t& m = static_cast<const ucontext_t*>(context)->uc_mcontext;
  r.rax = m.regs[0];
  r.rbx = m.regs[1];
  r.rcx = m.regs[2];
  r.rdx = m.regs[3];
  r.rbp = m.regs[29];
  r.rsp = m.sp;
  r.rip = m.pc;
  r.eflags = static_cast<std::uint32_t>(m.pstate);
#else
  (void)r;
  (void)context;
#endif
}

// Whether the fault was a write, as the processor tells it.
bool WasWrite(const void* context) {
#if defined(__x86_64__)
  return (static_cast<const ucontext_t*>(context)->uc_mcontext.gregs[REG_ERR] & 2) != 0;
#else
  (void)context;
  return false;
#endif
}

void FillRecord(FaultRecord& r, int signal, const siginfo_t* info, const void* context) {
  r.code = FaultCodeOfSignal(signal, info->si_code);
  // Only a fault of the processor has an address; a signal someone sent has none.
  if (r.code == kFaultAccessViolation && info->si_code > 0) {
    r.parameterCount = 2;
    r.parameters[0] = WasWrite(context) ? 1 : 0;
    r.parameters[1] = reinterpret_cast<std::uintptr_t>(info->si_addr);
  }
  FillRegisters(r.registers, context);
  for (std::size_t i = 0; i < kFaultCodeBytes; ++i)
    r.codeByteRead[i] = ReadMemorySafely(reinterpret_cast<const void*>(r.registers.rip + i), &r.codeBytes[i], 1);
  const std::uintptr_t sp = r.registers.rsp;
  std::uintptr_t end = sp + kFaultStackBytes;
  if (Hook().stackEnd != 0 && Hook().stackEnd > sp && Hook().stackEnd < end) end = Hook().stackEnd;
  r.stackWordCount = 0;
  for (std::uintptr_t at = sp; at + sizeof(std::uint64_t) <= end; at += sizeof(std::uint64_t)) {
    if (!ReadMemorySafely(reinterpret_cast<const void*>(at), &r.stackWords[r.stackWordCount], sizeof(std::uint64_t))) {
      r.stackFaulted = true;
      break;
    }
    ++r.stackWordCount;
  }
  r.callStackCount = WalkFramePointers(r.registers.rip, r.registers.rbp, r.callStack, kMaxFaultFrames);
  struct timespec now {};
  clock_gettime(CLOCK_REALTIME, &now);
  r.time = now.tv_sec;
  r.modules = Hook().modules;
  r.moduleCount = Hook().moduleCount;
}

void OnFatalSignal(int signal, siginfo_t* info, void* context) {
  HookState& hook = Hook();
  if (!hook.handling) {
    hook.handling = 1;
    FillRecord(hook.record, signal, info, context);
    if (hook.filter) hook.filter(hook.record);
  }
  // The handler is gone now (SA_RESETHAND): a fault of the processor comes
  // again on return and ends the process; a signal that was sent is raised
  // once more, to be delivered with its default action on return.
  if (info->si_code <= 0) raise(signal);
}

}  // namespace

bool PrepareFaultReading() {
  if (gProbe[0] >= 0) return true;
  return pipe2(gProbe, O_CLOEXEC) == 0;
}

bool ReadMemorySafely(const void* address, void* out, std::size_t size) {
  if (gProbe[0] < 0 || size == 0 || size > 4096) return false;
  // Raw system calls: the memory may be anything (a sanitizer's guarded stack
  // bytes too), and only the kernel may look at it.
  const long written = syscall(SYS_write, gProbe[1], address, size);
  if (written != static_cast<long>(size)) {
    if (written > 0) {
      unsigned char drain[4096];
      syscall(SYS_read, gProbe[0], drain, static_cast<std::size_t>(written));
    }
    return false;
  }
  return syscall(SYS_read, gProbe[0], out, size) == static_cast<long>(size);
}

std::size_t WalkFramePointers(std::uintptr_t instruction, std::uintptr_t framePointer, std::uint64_t* out,
                              std::size_t capacity) {
  if (capacity == 0) return 0;
  std::size_t count = 0;
  out[count++] = instruction;
  // Each frame begins with the caller's frame pointer and the return address.
  while (count < capacity && framePointer != 0 && framePointer % sizeof(std::uintptr_t) == 0) {
    std::uintptr_t frame[2];
    if (!ReadMemorySafely(reinterpret_cast<const void*>(framePointer), frame, sizeof frame) || frame[1] == 0) break;
    out[count++] = frame[1];
    // A chain that does not climb the stack is damaged or ends here.
    if (frame[0] <= framePointer) break;
    framePointer = frame[0];
  }
  return count;
}

std::size_t ListFaultModules(FaultModule* modules, std::size_t capacity) {
  if (!PrepareFaultReading()) return 0;
  std::size_t count = 0;
  ForEachMapping([&](const Mapping& m) {
    if (m.path.empty() || m.path[0] != '/') return;
    for (std::size_t i = 0; i < count; ++i) {
      if (m.path != modules[i].path) continue;
      if (m.start < modules[i].base) modules[i].base = m.start;
      if (m.end > modules[i].end) modules[i].end = m.end;
      return;
    }
    if (count == capacity) return;
    FaultModule& module = modules[count++];
    module = FaultModule{};
    std::snprintf(module.path, sizeof module.path, "%s", m.path.c_str());
    module.base = m.start;
    module.end = m.end;
    struct stat facts {};
    if (stat(m.path.c_str(), &facts) == 0) {
      module.fileSize = facts.st_size;
      module.fileTime = facts.st_mtime;
    }
  });
  // Only loaded programs, as the header at their base shows; data files mapped in are no modules.
  std::size_t kept = 0;
  for (std::size_t i = 0; i < count; ++i) {
    unsigned char magic[4];
    if (!ReadMemorySafely(reinterpret_cast<const void*>(modules[i].base), magic, sizeof magic) ||
        std::memcmp(magic,
                    "\x7f"
                    "ELF",
                    sizeof magic) != 0)
      continue;
    if (kept != i) modules[kept] = modules[i];
    ++kept;
  }
  count = kept;
  // Mappings come by address, but a module's lowest one may follow another module's.
  for (std::size_t i = 1; i < count; ++i)
    for (std::size_t j = i; j > 0 && modules[j].base < modules[j - 1].base; --j) std::swap(modules[j], modules[j - 1]);
  return count;
}

DWORD FaultCodeOfSignal(int signal, int signalCode) {
  switch (signal) {
    case SIGSEGV: return kFaultAccessViolation;
    case SIGBUS: return signalCode == BUS_ADRALN ? kFaultDatatypeMisalignment : kFaultInPageError;
    case SIGILL:
      return signalCode == ILL_PRVOPC || signalCode == ILL_PRVREG ? kFaultPrivilegedInstruction
                                                                  : kFaultIllegalInstruction;
    case SIGFPE:
      switch (signalCode) {
        case FPE_INTDIV: return kFaultIntegerDivideByZero;
        case FPE_INTOVF: return kFaultIntegerOverflow;
        case FPE_FLTDIV: return kFaultFloatDivideByZero;
        case FPE_FLTOVF: return kFaultFloatOverflow;
        case FPE_FLTUND: return kFaultFloatUnderflow;
        case FPE_FLTRES: return kFaultFloatInexactResult;
        case FPE_FLTSUB: return kFaultArrayBoundsExceeded;
        default: return kFaultFloatInvalidOperation;
      }
    case SIGABRT: return kFaultFailFast;
    default: return 0;
  }
}

bool InstallFatalSignalHook(FaultFilter filter) {
  HookState& hook = Hook();
  if (hook.installed) RemoveFatalSignalHook();
  if (!PrepareFaultReading()) return false;
  hook.filter = filter;
  hook.handling = 0;
  hook.stackEnd = StackEndOf(CurrentStackAddress());
  hook.moduleCount = ListFaultModules(hook.modules, kMaxFaultModules);
  PrepareProgramSymbols();
  stack_t alt{};
  alt.ss_sp = hook.altStack;
  alt.ss_size = kAltStackSize;
  if (sigaltstack(&alt, &hook.previousAltStack) != 0) return false;
  struct sigaction action {};
  action.sa_sigaction = OnFatalSignal;
  action.sa_flags = SA_SIGINFO | SA_ONSTACK | SA_RESETHAND;
  sigemptyset(&action.sa_mask);
  for (std::size_t i = 0; i < kSignalCount; ++i) {
    if (sigaction(kHookedSignals[i], &action, &hook.previous[i]) == 0) continue;
    while (i-- > 0) sigaction(kHookedSignals[i], &hook.previous[i], nullptr);
    sigaltstack(&hook.previousAltStack, nullptr);
    return false;
  }
  // A write past a file-size limit fails (EFBIG) and is reported as any failed write; the
  // signal's default would end the program with nothing said and nothing saved.
  struct sigaction ignore {};
  ignore.sa_handler = SIG_IGN;
  sigemptyset(&ignore.sa_mask);
  sigaction(SIGXFSZ, &ignore, &hook.previousFileSize);
  hook.installed = true;
  return true;
}

void RemoveFatalSignalHook() {
  HookState& hook = Hook();
  if (!hook.installed) return;
  for (std::size_t i = 0; i < kSignalCount; ++i) sigaction(kHookedSignals[i], &hook.previous[i], nullptr);
  sigaction(SIGXFSZ, &hook.previousFileSize, nullptr);
  // The previous alternate stack only when ours is not in use.
  if (!hook.handling) sigaltstack(&hook.previousAltStack, nullptr);
  hook.installed = false;
  hook.filter = nullptr;
}

}  // namespace Platform
