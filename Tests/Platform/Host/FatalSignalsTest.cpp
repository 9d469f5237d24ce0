/*
 * Checks how fatal signals become Windows exception codes and fault records, and how the process
 * ends afterwards. The pure lookups run in the test process itself. Whatever installs the hook,
 * faults or lowers a resource limit runs in a child, which answers through a pipe or its exit
 * code, so the test runner keeps its own signal handling and limits.
 */
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstring>
#include <string>

#include "Host/FatalSignals.h"
#include "Host/FdIo.h"
#include "Support/ChildProcess.h"
#include "Support/TestFolders.h"

namespace {

TEST(FatalSignals, EachSignalHasTheCodeThatMeansTheSame) {
  struct Case {
    int signal;
    int code;
    DWORD expected;
  };
  // The signal alone does not settle the code: SIGBUS gives 0x80000002 for a misaligned address
  // but 0xC0000006 for BUS_ADRERR. A SIGSEGV sent by a process (SI_USER) still counts as an access
  // violation.
  const Case cases[] = {
      {SIGSEGV, SEGV_MAPERR, 0xC0000005}, {SIGSEGV, SI_USER, 0xC0000005},   {SIGBUS, BUS_ADRALN, 0x80000002},
      {SIGBUS, BUS_ADRERR, 0xC0000006},   {SIGILL, ILL_ILLOPC, 0xC000001D}, {SIGILL, ILL_PRVOPC, 0xC0000096},
      {SIGFPE, FPE_INTDIV, 0xC0000094},   {SIGFPE, FPE_INTOVF, 0xC0000095}, {SIGFPE, FPE_FLTDIV, 0xC000008E},
      {SIGFPE, FPE_FLTOVF, 0xC0000091},   {SIGFPE, FPE_FLTUND, 0xC0000093}, {SIGFPE, FPE_FLTRES, 0xC000008F},
      {SIGFPE, FPE_FLTINV, 0xC0000090},   {SIGFPE, FPE_FLTSUB, 0xC000008C}, {SIGABRT, SI_TKILL, 0xC0000409},
  };
  for (const Case& c : cases) EXPECT_EQ(Platform::FaultCodeOfSignal(c.signal, c.code), c.expected) << c.signal;
}

TEST(FatalSignals, MemoryIsReadSafelyOrNotAtAll) {
  ASSERT_TRUE(Platform::PrepareFaultReading());
  const std::uint64_t word = 0x1122334455667788ull;
  std::uint64_t copy = 0;
  EXPECT_TRUE(Platform::ReadMemorySafely(&word, &copy, sizeof copy));
  EXPECT_EQ(copy, word);
  // Address 16 lies in the lowest page, which is normally not mapped, so the read has to report
  // false instead of faulting.
  EXPECT_FALSE(Platform::ReadMemorySafely(reinterpret_cast<const void*>(16), &copy, sizeof copy));
  // The failed read left nothing behind for the next one.
  EXPECT_TRUE(Platform::ReadMemorySafely(&word, &copy, 1));
}

TEST(FatalSignals, TheModulesAreTheLoadedProgramsByAddress) {
  Platform::FaultModule modules[Platform::kMaxFaultModules];
  const std::size_t count = Platform::ListFaultModules(modules, Platform::kMaxFaultModules);
  ASSERT_GT(count, 1u);
  bool self = false;
  for (std::size_t i = 0; i < count; ++i) {
    if (i > 0) {
      // Strictly rising bases also rule out one module being listed twice.
      EXPECT_LT(modules[i - 1].base, modules[i].base);
    }
    EXPECT_LT(modules[i].base, modules[i].end);
    if (std::string(modules[i].path).find("platform_tests") != std::string::npos) self = true;
  }
  EXPECT_TRUE(self);
}

// The filter of the child below: reports the record through the exit code it writes to a pipe.
int gReportFd = -1;
int ReportRecord(const Platform::FaultRecord& record) {
  // Matches the fault made by the child: an access violation whose first parameter is 0 for a read
  // and whose second is the address, 24. The stack words, code bytes and modules only have to be
  // present, since their values differ from run to run.
  const char verdict = record.code == 0xC0000005 && record.parameterCount == 2 && record.parameters[0] == 0 &&
                               record.parameters[1] == 24 && record.stackWordCount > 0 && record.codeByteRead[0] &&
                               record.moduleCount > 0
                           ? 'y'
                           : 'n';
  if (write(gReportFd, &verdict, 1) != 1) return 0;
  return 0;
}

TEST(FatalSignals, AFaultReachesTheFilterOnceAndThenEndsTheProcess) {
  int fds[2];
  ASSERT_EQ(pipe(fds), 0);
  Support::ChildProcess child([&](Support::ChildProcess&) {
    gReportFd = fds[1];
    if (!Platform::InstallFatalSignalHook(ReportRecord)) return 3;
    // The volatile access keeps the compiler from dropping the load, so the child really faults at
    // address 24.
    return static_cast<int>(*reinterpret_cast<volatile int*>(24));
  });
  // The parent gives up its write end so that the read below cannot block: once the child is gone
  // no writer is left, and a filter that never ran gives 0 bytes.
  close(fds[1]);
  EXPECT_EQ(child.Wait(), 128 + SIGSEGV);
  char verdict[2] = {};
  // Room for two bytes is what proves "once": a filter called twice would make this read return 2.
  EXPECT_EQ(read(fds[0], verdict, 2), 1);
  EXPECT_EQ(verdict[0], 'y');
  close(fds[0]);
}

TEST(FatalSignals, AWritePastTheFileSizeLimitFailsAndTheProgramGoesOn) {
  const std::string file = Support::MakeTempFolder("filesize") + "/big";
  Support::ChildProcess child([&](Support::ChildProcess&) {
    if (!Platform::InstallFatalSignalHook(ReportRecord)) return 3;
    // The write of 65536 bytes crosses the limit of 4096, where the kernel raises SIGXFSZ. Its
    // default action kills the process; only if that is prevented does write fail with EFBIG.
    const rlimit limit{4096, 4096};
    if (setrlimit(RLIMIT_FSIZE, &limit) != 0) return 4;
    const int fd = open(file.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    const std::string bytes(64 * 1024, 'x');
    const bool written = Platform::WriteAll(fd, bytes.data(), bytes.size());
    // Saved before close, which may change errno.
    const int error = errno;
    close(fd);
    return !written && error == EFBIG ? 0 : 5;
  });
  EXPECT_EQ(child.Wait(), 0) << "killed by SIGXFSZ is " << 128 + SIGXFSZ;
}

}  // namespace
