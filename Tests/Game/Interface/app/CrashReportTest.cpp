/*
 * Exercises the error log written after a fatal fault, from two sides. The first tests pass a
 * hand-filled fault record to WriteExceptionReport and check the resulting text, mostly against
 * golden files. The last two raise a real fault in a child process and search the log it leaves
 * behind. The report's context and its state belong to the whole process, so the fixture resets
 * them around each test and sets the context before a report is written.
 */
#include <gtest/gtest.h>
#include <signal.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <iterator>
#include <string>

#include "Host/FatalSignals.h"
#include "Support/BootedProgram.h"
#include "Support/ChildProcess.h"
#include "Support/TestFolders.h"
#include "app/CrashReport.h"

namespace AppTests {
namespace {

namespace fs = std::filesystem;

// A fault two known functions deep, for the call stack the report names.
[[gnu::noinline]] void FaultInTheNamedFunction(volatile int* where) { *where = 1; }
// The last test finds this frame and the one it calls by their names in the dump, so both need to
// stay out of line and keep their names and namespace.
[[gnu::noinline]] void CallTheFaultingFunction(volatile int* where) {
  FaultInTheNamedFunction(where);
  asm volatile("");  // keeps the call a call, not a jump
}

// 2023-11-14 22:13:20 UTC.
constexpr std::int64_t kCrashTime = 1700000000;

// Holds a complete access violation that each record-based test alters only where its case
// differs. The values here end up in the golden files, so changing one can mean regenerating
// those.
class CrashReportTest : public ::testing::Test {
 protected:
  CrashReportTest() {
    // Only the first fault of a process is reported; without the reset, an earlier test's report
    // would suppress this one's.
    ResetExceptionReport();
    folder = Support::MakeTempFolder("crash");
    CrashReportContext& c = ExceptionReportContext();
    std::strcpy(c.programName, "quillon");
    std::strcpy(c.programPath, "\\opt\\quillon\\Bin\\quillon");
    std::strcpy(c.userName, "player");
    std::strcpy(c.version, "1.2.3");
    c.processors = 4;
    c.processorType = 8664;
    c.memoryMBytes = 16384;
    // One hour ahead of UTC, which puts kCrashTime at 23:13:20 local time whatever zone the
    // machine is in.
    c.utcOffsetSeconds = 3600;
    std::strcpy(c.reportPath, ReportPath().c_str());

    std::strcpy(modules[0].path, "/opt/quillon/Bin/quillon");
    // The range spans 0x400000 bytes, the same 4194304 as the file size below.
    modules[0].base = 0x555500000000;
    modules[0].end = 0x555500400000;
    modules[0].fileSize = 4194304;
    modules[0].fileTime = kCrashTime - 86400;
    std::strcpy(modules[1].path, "/usr/lib/libc.so.6");
    modules[1].base = 0x7f0000000000;
    modules[1].end = 0x7f0000200000;
    modules[1].fileSize = 1926232;

    record.code = Platform::kFaultAccessViolation;
    record.parameterCount = 2;
    // As in a Windows access violation record, the first parameter is the kind of access, 1 being
    // a write, and the second is the address touched.
    record.parameters[0] = 1;
    record.parameters[1] = 0x10;
    // The address 0x555500001234 lies 0x1234 bytes into the first module and is also the first
    // entry of the call stack below.
    record.registers = {0x1,  0x2,  0x3, 0x4, 0x5, 0x6, 0x7ffc00001000, 0x7ffc00000f00, 0x555500001234, 0x10246,
                        0x33, 0x2b, 0,   0,   0,   0};
    // The bytes count up from 0xC0; those up to 0xCB are marked as read, any after them as
    // unreadable.
    for (std::size_t i = 0; i < Platform::kFaultCodeBytes; ++i) {
      record.codeBytes[i] = static_cast<unsigned char>(0xC0 + i);
      record.codeByteRead[i] = i < 12;
    }
    for (std::size_t i = 0; i < 11; ++i) record.stackWords[i] = 0x1000 + i;
    record.stackWordCount = 11;
    // In the program, in a library and in no module: named by module, the fixture's program being no file.
    const std::uint64_t calls[] = {0x555500001234, 0x555500002000, 0x7f0000001000, 0x1000};
    std::copy(std::begin(calls), std::end(calls), record.callStack);
    record.callStackCount = std::size(calls);
    record.time = kCrashTime;
    // The record only points at the fixture's array, which therefore has to live as long as the
    // record is used.
    record.modules = modules;
    record.moduleCount = 2;
  }
  ~CrashReportTest() override { ResetExceptionReport(); }

  std::string ReportPath() const { return folder + "/errorlog.txt"; }

  static std::string GoldenPath(const char* name) {
    return std::string(QUILLON_SOURCE_DIR) + "/Tests/Game/Interface/app/CrashReports/" + name;
  }
  // The report against its golden file; QUILLON_UPDATE_GOLDEN=1 writes the file instead.
  void ExpectGolden(const char* name) const {
    const std::string report = Support::ReadTextFile(ReportPath());
    // The golden file is read back after an update, so an updating run compares the report with
    // itself. Any value other than 1 leaves the file alone.
    if (const char* update = std::getenv("QUILLON_UPDATE_GOLDEN"); update && std::strcmp(update, "1") == 0)
      Support::WriteTextFile(GoldenPath(name), report);
    const std::string golden = Support::ReadTextFile(GoldenPath(name));
    // An empty golden would equal a report that was never written, so it fails before the
    // comparison.
    ASSERT_FALSE(golden.empty()) << name;
    EXPECT_EQ(report, golden);
  }

  std::string folder;
  Platform::FaultModule modules[2];
  Platform::FaultRecord record;
};

TEST_F(CrashReportTest, AnAccessViolationNamesTheModuleTheAddressAndWhatWasDone) {
  EXPECT_EQ(WriteExceptionReport(record, "main thread"), 0);
  ExpectGolden("AccessViolation.txt");
}

TEST_F(CrashReportTest, OnlyTheFirstFaultOfAProcessIsReported) {
  WriteExceptionReport(record, "main thread");
  // Reports are appended, so a second one would show up as extra text after the first and break
  // the match.
  record.code = Platform::kFaultIntegerDivideByZero;
  EXPECT_EQ(WriteExceptionReport(record, "main thread"), 0);
  ExpectGolden("AccessViolation.txt");
}

TEST_F(CrashReportTest, AnUnknownCodeWithOneParameterHasNoAccessLineAndAFaultedStackDropsItsPendingWords) {
  record.code = 0x12345678;
  record.parameterCount = 1;
  record.registers.rip = 0x600000000000;  // in no module
  record.stackFaulted = true;
  record.stackWordCount = 9;
  record.modules = nullptr;
  record.moduleCount = 0;
  WriteExceptionReport(record, "worker");
  ExpectGolden("UnknownFaultedStack.txt");
}

TEST_F(CrashReportTest, AnAccessViolationWithFewerThanTwoParametersHasNoAccessLine) {
  record.parameterCount = 1;
  WriteExceptionReport(record, "main thread");
  const std::string report = Support::ReadTextFile(ReportPath());
  // The search is case-sensitive: the capitalised words come from the headline, the lower-case
  // ones from the line describing the access.
  EXPECT_NE(report.find("caused an Access Violation"), std::string::npos);
  EXPECT_EQ(report.find("caused an access violation"), std::string::npos);
}

TEST_F(CrashReportTest, AReportIsAppendedToAnEarlierOneAndTheFileIsTheOwnersAlone) {
  ASSERT_TRUE(Support::WriteTextFile(ReportPath(), "an earlier report\r\n"));
  // Starting from a file open to everyone shows that the permissions of an existing log are
  // narrowed too, not just those of a new one.
  fs::permissions(ReportPath(), fs::perms::all);
  WriteExceptionReport(record, "main thread");
  const std::string golden = Support::ReadTextFile(GoldenPath("AccessViolation.txt"));
  EXPECT_EQ(Support::ReadTextFile(ReportPath()), "an earlier report\r\n" + golden);
  EXPECT_EQ(fs::status(ReportPath()).permissions() & fs::perms::all, fs::perms::owner_read | fs::perms::owner_write);
}

TEST_F(CrashReportTest, AFolderThatCannotHoldTheReportGetsNone) {
  std::strcpy(ExceptionReportContext().reportPath, (folder + "/missing/errorlog.txt").c_str());
  EXPECT_EQ(WriteExceptionReport(record, "main thread"), 0);
  EXPECT_FALSE(fs::exists(folder + "/missing"));
}

TEST_F(CrashReportTest, ARealFaultInAChildIsReportedInTheUserDataFolderAndEndsIt) {
  fs::create_directories(Support::UserDataFolder());
  const std::string report = Support::UserDataFolder() + "/errorlog.txt";
  // A log left by an earlier run would be appended to, and its old text could satisfy the searches
  // below.
  fs::remove(report);
  Support::ChildProcess child([](Support::ChildProcess&) {
    PrepareExceptionReport();
    // Returning 3 means the hook was not installed and 4 that the fault did not end the child;
    // neither can be mistaken for the 128 + SIGSEGV expected below.
    if (!Platform::InstallFatalSignalHook(MainThreadExceptionFilter)) return 3;
    *reinterpret_cast<volatile int*>(16) = 1;
    return 4;
  });
  EXPECT_EQ(child.Wait(), 128 + SIGSEGV);
  const std::string text = Support::ReadTextFile(report);
  EXPECT_NE(text.find("caused an Access Violation in module interface_tests at "), std::string::npos)
      << text.substr(0, 400);
  EXPECT_NE(text.find("Exception handler called in main thread.\r\n"), std::string::npos);
  EXPECT_NE(text.find("Write to location 0000000000000010 caused an access violation.\r\n"), std::string::npos);
  EXPECT_NE(text.find("interface_tests, loaded at 0x"), std::string::npos);
  EXPECT_EQ(text.find("??"), std::string::npos);
  EXPECT_EQ(text.find("Exception encountered"), std::string::npos);
}

TEST_F(CrashReportTest, AFaultInAChildEndsItsReportWithTheCallStackByFunctionName) {
  fs::create_directories(Support::UserDataFolder());
  const std::string report = Support::UserDataFolder() + "/errorlog.txt";
  fs::remove(report);
  Support::ChildProcess child([](Support::ChildProcess&) {
    PrepareExceptionReport();
    if (!Platform::InstallFatalSignalHook(MainThreadExceptionFilter)) return 3;
    CallTheFaultingFunction(reinterpret_cast<volatile int*>(16));
    return 4;
  });
  EXPECT_EQ(child.Wait(), 128 + SIGSEGV);
  const std::string text = Support::ReadTextFile(report);
  const std::size_t section = text.find("\r\nCall stack of the failing thread:\r\n");
  ASSERT_NE(section, std::string::npos) << text;
  // A missing module list fails here as well, since npos is larger than any position.
  EXPECT_GT(section, text.find("Module list"));
  const std::string stack = text.substr(section);
  const std::size_t faulted = stack.find("  AppTests::(anonymous namespace)::FaultInTheNamedFunction+0x");
  const std::size_t caller = stack.find("  AppTests::(anonymous namespace)::CallTheFaultingFunction+0x");
  ASSERT_NE(faulted, std::string::npos) << stack;
  ASSERT_NE(caller, std::string::npos) << stack;
  // The dump runs from the innermost call outwards.
  EXPECT_LT(faulted, caller);
  // The faulting function is the first line of the dump.
  EXPECT_EQ(stack.find("\r\n", stack.find(":\r\n") + 3), stack.find("\r\n", faulted));
}

}  // namespace
}  // namespace AppTests
