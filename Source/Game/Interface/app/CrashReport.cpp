/*
 * Turns a fatal fault into text appended to a log in the user data folder. The outermost
 * CrashFrame first gathers paths, user, version, memory and time offset into one shared context,
 * then installs the signal hook. When a fault arrives, the hook's filter hands the record to
 * WriteExceptionReport, which opens the log and runs the section writers in order over a single
 * ReportText. The writers rely on facts gathered beforehand and on fixed buffers, because little
 * can be counted on inside a failing process. After one attempt no further report is made until
 * ResetExceptionReport.
 */
#include "app/CrashReport.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <ctime>
#include <string>

#include "Host/FdIo.h"
#include "Host/ProgramSymbols.h"
#include "Host/RunTimeFolders.h"
#include "Utils/Utils.h"
#include "Win32/DebugOutput.h"
#include "Win32/System.h"
#include "model/settings/CachedProfileC.h"

namespace {

struct ExceptionName {
  DWORD code;
  const char* name;
};

// The names carry their own article because they are set into the sentence "... caused an Access
// Violation in module ...".
constexpr ExceptionName kExceptionNames[] = {
    {0x40010005, "a Control-C"},
    {0x40010008, "a Control-Break"},
    {0x80000002, "a Datatype Misalignment"},
    {0x80000003, "a Breakpoint"},
    {0xC0000005, "an Access Violation"},
    {0xC0000006, "an In Page Error"},
    {0xC0000017, "a No Memory"},
    {0xC000001D, "an Illegal Instruction"},
    {0xC0000025, "a Noncontinuable Exception"},
    {0xC0000026, "an Invalid Disposition"},
    {0xC000008C, "a Array Bounds Exceeded"},
    {0xC000008D, "a Float Denormal Operand"},
    {0xC000008E, "a Float Divide by Zero"},
    {0xC000008F, "a Float Inexact Result"},
    {0xC0000090, "a Float Invalid Operation"},
    {0xC0000091, "a Float Overflow"},
    {0xC0000092, "a Float Stack Check"},
    {0xC0000093, "a Float Underflow"},
    {0xC0000094, "an Integer Divide by Zero"},
    {0xC0000095, "an Integer Overflow"},
    {0xC0000096, "a Privileged Instruction"},
    {0xC00000FD, "a Stack Overflow"},
    {0xC0000142, "a DLL Initialization Failed"},
    {0xE06D7363, "a Microsoft C++ Exception"},
};

constexpr const char* kReportFile = "errorlog.txt";
constexpr const char* kUnknown = "Unknown";
constexpr std::size_t kWordsPerLine = 8;
// The stack dump gathers this much and writes out once more than the mark is pending.
constexpr std::size_t kDumpBufferSize = 1000;
// One step of the dump adds at most 36 characters: an 18-character line address and a 16-digit
// word with its line end. From 950 pending that reaches 986, within the 1000 of the buffer, so Put
// does not have to flush in the middle of a dump line.
constexpr std::size_t kDumpFlushMark = 950;

bool gReportWritten = false;
// Counts the CrashFrame objects alive; only the steps between 0 and 1 install or remove the hook.
int gFrameDepth = 0;

// The first call allocates the context. PrepareExceptionReport makes that call before the hook is
// installed, so the fault path finds it ready.
CrashReportContext& Context() {
  static CrashReportContext* context = new CrashReportContext;  // kept: a fault may come at exit
  return *context;
}

// Text gathered in a fixed buffer and written to the report in pieces.
class ReportText {
 public:
  // The descriptor is borrowed: the caller closes it, and must call Flush first, since destroying
  // the object writes nothing.
  explicit ReportText(int fd) : mFd(fd) {}

  ReportText& Text(const char* text) {
    while (*text) Put(*text++);
    return *this;
  }
  // Digits is a minimum width, not a limit: 0x1B with 4 gives 001B, while a longer value is
  // written in full. The digits come out lowest first, so they are gathered and then put in
  // reverse.
  ReportText& Hex(std::uint64_t value, int digits) {
    char out[16];
    int n = 0;
    do {
      out[n++] = "0123456789abcdef"[value & 0xF];
      value >>= 4;
    } while (value != 0 && n < 16);
    for (int i = n; i < digits; ++i) Put('0');
    while (n > 0) Put(out[--n]);
    return *this;
  }
  ReportText& Dec(std::uint64_t value, int digits = 1) {
    // The largest 64-bit value has 20 decimal digits, so the loop needs no bound of its own.
    char out[20];
    int n = 0;
    do {
      out[n++] = static_cast<char>('0' + value % 10);
      value /= 10;
    } while (value != 0);
    for (int i = n; i < digits; ++i) Put('0');
    while (n > 0) Put(out[--n]);
    return *this;
  }
  std::size_t Pending() const { return mLength; }
  void Flush() {
    Platform::WriteAll(mFd, mBuffer, mLength);
    mLength = 0;
  }
  void Drop() { mLength = 0; }

 private:
  void Put(char c) {
    // Room for the longest piece the dump adds after its mark.
    if (mLength == sizeof mBuffer) Flush();
    mBuffer[mLength++] = c;
  }

  int mFd;
  char mBuffer[kDumpBufferSize];
  std::size_t mLength = 0;
};

// The text after the last separator, or the whole path.
const char* GetFileNamePart(const char* path) {
  // Both kinds of slash count, and the result points into the caller's string, so it lives no
  // longer than that. A path that ends in a separator gives an empty name.
  const char* part = path;
  for (const char* p = path; *p; ++p)
    if (*p == '\\' || *p == '/') part = p + 1;
  return part;
}

void CopyText(char* out, std::size_t size, const char* text) {
  std::size_t n = std::strlen(text);
  // Longer text is cut to fit and still terminated. The size must be at least 1, as size - 1 would
  // wrap at 0.
  if (n >= size) n = size - 1;
  std::memcpy(out, text, n);
  out[n] = '\0';
}

// Days since 1970-01-01 to a civil date.
void CivilDate(std::int64_t days, std::int64_t& year, unsigned& month, unsigned& day) {
  // The count is moved to start at 1 March of year 0, so that a leap day falls at the end of a
  // year; 146097 is the number of days in 400 Gregorian years. Day 0 becomes 719468: era 4, day
  // 135080 of it, year 369, day 306 of that year, shifted month 10. That gives day 1, month 1 and
  // year 369 + 1600 + 1 = 1970, the last 1 because January and February belong to the next civil
  // year.
  days += 719468;
  const std::int64_t era = (days >= 0 ? days : days - 146096) / 146097;
  const auto dayOfEra = static_cast<unsigned>(days - era * 146097);
  const unsigned yearOfEra = (dayOfEra - dayOfEra / 1460 + dayOfEra / 36524 - dayOfEra / 146096) / 365;
  const unsigned dayOfYear = dayOfEra - (365 * yearOfEra + yearOfEra / 4 - yearOfEra / 100);
  const unsigned shifted = (5 * dayOfYear + 2) / 153;
  day = dayOfYear - (153 * shifted + 2) / 5 + 1;
  month = shifted < 10 ? shifted + 3 : shifted - 9;
  year = static_cast<std::int64_t>(yearOfEra) + era * 400 + (month <= 2 ? 1 : 0);
}

// month/day/year hours:minutes:seconds in local time, seconds to two (as a file time keeps them).
void FormatFileTime(ReportText& out, std::int64_t utcSeconds) {
  // The offset was fixed when the report was prepared, so every time in the report uses the same
  // one, whatever the season of the date shown.
  const std::int64_t local = utcSeconds + Context().utcOffsetSeconds;
  std::int64_t days = local / 86400;
  std::int64_t seconds = local % 86400;
  // Division rounds toward zero, so a time before 1970 leaves a negative rest: -1 gives day 0 and
  // second -1, corrected to day -1 and second 86399.
  if (seconds < 0) seconds += 86400, --days;
  std::int64_t year = 0;
  unsigned month = 0;
  unsigned day = 0;
  CivilDate(days, year, month, day);
  out.Dec(month).Text("/").Dec(day).Text("/").Dec(static_cast<std::uint64_t>(year)).Text(" ");
  out.Dec(static_cast<std::uint64_t>(seconds / 3600), 2).Text(":");
  out.Dec(static_cast<std::uint64_t>(seconds / 60 % 60), 2).Text(":");
  // The remainder is taken before the mask, which clears the lowest bit: 59 seconds are shown as
  // 58.
  out.Dec(static_cast<std::uint64_t>(seconds % 60 & ~1), 2);
}

const Platform::FaultModule* ModuleAt(const Platform::FaultRecord& record, std::uint64_t address) {
  for (std::size_t i = 0; i < record.moduleCount; ++i) {
    const Platform::FaultModule& module = record.modules[i];
    // The end address is exclusive, so an address where two adjoining modules meet belongs to the
    // later one.
    if (address >= module.base && address < module.end) return &module;
  }
  return nullptr;
}

void WriteSystemInfo(ReportText& out, const Platform::FaultRecord& record) {
  const CrashReportContext& c = Context();
  out.Text("Error occurred at ");
  FormatFileTime(out, record.time);
  out.Text(", in version ").Text(c.version).Text(".\r\n");
  out.Text(c.programPath).Text(", run by ").Text(c.userName).Text(".\r\n");
  out.Dec(c.processors).Text(" processor(s), type ").Dec(c.processorType).Text(".\r\n");
  out.Dec(c.memoryMBytes).Text(" MBytes physical memory.\r\n");
}

void WriteRegisters(ReportText& out, const Platform::FaultRegisters& r) {
  out.Text("\r\nRegisters:\r\n");
  out.Text("RAX=").Hex(r.rax, 16).Text(" CS=").Hex(r.cs, 4).Text(" RIP=").Hex(r.rip, 16);
  out.Text(" EFLGS=").Hex(r.eflags, 8).Text("\r\n");
  out.Text("RBX=").Hex(r.rbx, 16).Text(" SS=").Hex(r.ss, 4).Text(" RSP=").Hex(r.rsp, 16);
  out.Text(" RBP=").Hex(r.rbp, 16).Text("\r\n");
  out.Text("RCX=").Hex(r.rcx, 16).Text(" DS=").Hex(r.ds, 4).Text(" RSI=").Hex(r.rsi, 16);
  out.Text(" FS=").Hex(r.fs, 4).Text("\r\n");
  out.Text("RDX=").Hex(r.rdx, 16).Text(" ES=").Hex(r.es, 4).Text(" RDI=").Hex(r.rdi, 16);
  out.Text(" GS=").Hex(r.gs, 4).Text("\r\n");
}

void WriteCodeBytes(ReportText& out, const Platform::FaultRecord& record) {
  out.Text("Bytes at CS:RIP:\r\n");
  for (std::size_t i = 0; i < Platform::kFaultCodeBytes; ++i) {
    // A byte that could not be read still takes its place in the row, so the others keep their
    // distance from RIP.
    if (record.codeByteRead[i])
      out.Hex(record.codeBytes[i], 2).Text(" ");
    else
      out.Text("?? ");
  }
}

void WriteStackDump(ReportText& out, const Platform::FaultRecord& record) {
  out.Text("\r\nStack dump:\r\n");
  // The heading and the sections before it go out now, because a faulted dump drops whatever is
  // still pending.
  out.Flush();
  const std::size_t count = record.stackWordCount;
  for (std::size_t i = 0; i < count; ++i) {
    if (i % kWordsPerLine == 0) out.Hex(record.registers.rsp + i * sizeof(std::uint64_t), 16).Text(": ");
    // A line also ends after the last word, even when short: of 10 words, those at index 7 and 9
    // end lines. After a stack fault the last word is left open, since the notice below takes the
    // place of the pending text.
    const bool lineEnd = (i + 1) % kWordsPerLine == 0 || (i + 1 == count && !record.stackFaulted);
    out.Hex(record.stackWords[i], 16).Text(lineEnd ? "\r\n" : " ");
    if (out.Pending() > kDumpFlushMark) out.Flush();
  }
  if (record.stackFaulted) {
    // Only the words gathered since the last flush are lost; lines already written stay above the
    // notice.
    out.Drop();
    out.Text("Exception encountered during stack dump.\r\n");
  }
  out.Flush();
}

void WriteModuleList(ReportText& out, const Platform::FaultRecord& record) {
  out.Text("\r\n\tModule list: names, addresses, sizes, time stamps and file times:\r\n");
  for (std::size_t i = 0; i < record.moduleCount; ++i) {
    const Platform::FaultModule& module = record.modules[i];
    out.Text(module.path).Text(", loaded at 0x").Hex(module.base, 16).Text(" - ");
    out.Dec(static_cast<std::uint64_t>(module.fileSize)).Text(" bytes - ");
    out.Hex(static_cast<std::uint32_t>(module.fileTime), 8);
    // A zero time means no date to show; the eight hexadecimal digits before it are written in
    // either case.
    if (module.fileTime != 0) {
      out.Text(" - file date is ");
      FormatFileTime(out, module.fileTime);
    }
    out.Text("\r\n");
  }
  out.Flush();
}

// The failing thread's calls by the program's own function names: the
// symbolic dump that would go on the clipboard, which a dying process cannot
// leave behind here, so it ends the report instead.
void WriteCallStack(ReportText& out, const Platform::FaultRecord& record) {
  out.Text("\r\nCall stack of the failing thread:\r\n");
  for (std::size_t i = 0; i < record.callStackCount; ++i) {
    const std::uintptr_t address = record.callStack[i];
    out.Hex(address, 16).Text("  ");
    // A return address may be the first byte past its call's function.
    const std::uintptr_t inCall = i > 0 ? address - 1 : address;
    char name[512];
    std::uintptr_t offset = 0;
    if (Platform::NameCodeAddress(inCall, name, sizeof name, &offset)) {
      // The byte taken off for the lookup is added back, so the offset belongs to the listed
      // address. For a function at 0x1000 and a return address of 0x1010, 0x100F is looked up, its
      // offset is 0xF, and +0x10 is written.
      out.Text(name).Text("+0x").Hex(offset + (address - inCall), 1);
    } else {
      const Platform::FaultModule* module = ModuleAt(record, inCall);
      out.Text(module ? GetFileNamePart(module->path) : kUnknown);
    }
    out.Text("\r\n");
  }
  out.Flush();
}

int OpenReport(const char* path) {
  if (!*path) return -1;
  // Appending keeps earlier reports, and a symbolic link in place of the file makes the open fail.
  // The mode given here counts only when the file is created.
  const int fd = open(path, O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC | O_NOFOLLOW, S_IRUSR | S_IWUSR);
  // A report the program made earlier stays the user's alone.
  if (fd >= 0) fchmod(fd, S_IRUSR | S_IWUSR);
  return fd;
}

void ReportOpenFailure() {
  static constexpr char kLine[] = "Error creating exception report";
  if (Context().debugOutput) Platform::WriteAll(STDERR_FILENO, kLine, sizeof kLine - 1);
}

}  // namespace

CrashReportContext& ExceptionReportContext() { return Context(); }

const char* GetExceptionName(DWORD code) {
  for (const ExceptionName& entry : kExceptionNames)
    if (entry.code == code) return entry.name;
  return "Unknown exception type";
}

void PrepareExceptionReport() {
  CrashReportContext& c = Context();
  // Starting from a fresh context keeps values of an earlier preparation from standing in for a
  // lookup that fails this time.
  c = CrashReportContext{};
  char path[MAX_PATH];
  if (GetModuleFileNameA(nullptr, path, sizeof path) == 0) path[0] = '\0';
  CopyText(c.programPath, sizeof c.programPath, path[0] ? path : kUnknown);
  CopyText(c.programName, sizeof c.programName, GetFileNamePart(path));
  // Only the last extension goes: "game.v2.exe" becomes "game.v2".
  if (char* dot = std::strrchr(c.programName, '.')) *dot = '\0';

  DWORD size = sizeof c.userName;
  if (!GetUserNameA(c.userName, &size)) CopyText(c.userName, sizeof c.userName, kUnknown);

  char install[MAX_PATH];
  const std::string ini = std::string(GetInstallDir(install, sizeof install)) + "\\Bin\\Quillon.ini";
  CachedProfileC profile(ini.c_str());
  if (!profile.GetString("Quillon", "Version", c.version, sizeof c.version)) c.version[0] = '\0';

  SYSTEM_INFO system{};
  GetSystemInfo(&system);
  c.processors = system.dwNumberOfProcessors;
  c.processorType = system.dwProcessorType;
  MEMORYSTATUS memory{};
  memory.dwLength = sizeof memory;
  GlobalMemoryStatus(&memory);
  // Rounds up to whole megabytes, so one byte over 512 MB counts as 513. The cast comes first so
  // that the addition is done in 64 bits.
  c.memoryMBytes = (static_cast<std::uint64_t>(memory.dwTotalPhys) + 1048575) / 1048576;

  const std::time_t now = std::time(nullptr);
  std::tm local{};
  // Taken here so that the fault path can form local times by plain arithmetic, without the time
  // zone library.
  if (localtime_r(&now, &local)) c.utcOffsetSeconds = local.tm_gmtoff;

  const Platform::FolderResult user = Platform::UserDataFolder();
  // Without a folder the path keeps its reset value; OpenReport takes an empty path as a failure.
  if (user.ok()) CopyText(c.reportPath, sizeof c.reportPath, (user.path + "/" + kReportFile).c_str());
  const char* debug = std::getenv(Platform::kDebugOutputVariable);
  // Any non-empty value other than exactly "0" turns the output on.
  c.debugOutput = debug && *debug && std::strcmp(debug, "0") != 0;
  Platform::PrepareFaultReading();
}

int WriteExceptionReport(const Platform::FaultRecord& record, const char* threadName) {
  if (gReportWritten) return 0;
  // Set before any work, so a fault raised while the report is being written does not start a
  // second one. A failed open uses up the attempt too.
  gReportWritten = true;
  const CrashReportContext& c = Context();
  const int fd = OpenReport(c.reportPath);
  if (fd < 0) {
    ReportOpenFailure();
    return 0;
  }
  ReportText out(fd);
  const Platform::FaultModule* module = ModuleAt(record, record.registers.rip);
  out.Text("\r\n\r\n\r\n\r\n");
  out.Text(c.programName).Text(" caused ").Text(GetExceptionName(record.code)).Text(" in module ");
  out.Text(module ? GetFileNamePart(module->path) : kUnknown).Text(" at ");
  out.Hex(record.registers.cs, 4).Text(":").Hex(record.registers.rip, 16).Text(".\r\n");
  out.Text("Exception handler called in ").Text(threadName).Text(".\r\n");
  WriteSystemInfo(out, record);
  // The first parameter tells a read (0) from another access and the second is the address, so
  // both must be present.
  if (record.code == Platform::kFaultAccessViolation && record.parameterCount >= 2) {
    out.Text(record.parameters[0] == 0 ? "Read from" : "Write to").Text(" location ");
    out.Hex(record.parameters[1], 16).Text(" caused an access violation.\r\n");
  }
  WriteRegisters(out, record.registers);
  WriteCodeBytes(out, record);
  WriteStackDump(out, record);
  WriteModuleList(out, record);
  WriteCallStack(out, record);
  close(fd);
  return 0;
}

// The hook passes only the record; this supplies the thread name for the report.
int MainThreadExceptionFilter(const Platform::FaultRecord& record) {
  return WriteExceptionReport(record, "main thread");
}

CrashFrame::CrashFrame() {
  // Nested frames share the outermost one's preparation and hook. The context is filled before the
  // hook goes in, since the filter reads it as soon as a fault arrives.
  if (gFrameDepth++ > 0) return;
  PrepareExceptionReport();
  Platform::InstallFatalSignalHook(MainThreadExceptionFilter);
}

CrashFrame::~CrashFrame() {
  if (--gFrameDepth == 0) Platform::RemoveFatalSignalHook();
}

void ResetExceptionReport() {
  // Allows another report, but the cleared context has no gathered facts until
  // PrepareExceptionReport runs again. The hook and the frame depth stay as they are.
  gReportWritten = false;
  Context() = CrashReportContext{};
}
